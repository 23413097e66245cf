/*
 * Covers the texts shown while searching: the elapsed-time and engine-state formatters, and the
 * SearchStatusTexts base class. Each event method of that class fills cells of the searched engine
 * list and sends texts to numbered status panels and the log through hooks a subclass supplies.
 * PanelRecorder supplies those hooks and keeps what they receive, so each test calls events in
 * order and checks the recorded panels, log lines and changed rows. Some events depend on earlier
 * ones: SearchBegun resets the counters and cells, and SearchTick's quiet-site note depends on
 * when a page last arrived.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "app/SearchStatusTexts.h"

namespace qorvane::app {
namespace {

using harvest::EngineSearchState;
using harvest::SaveStage;

// The format is H:MM:SS with unbounded hours, so 30 hours stay 30:00:00. 3909 s is 1 h 5 min 9 s,
// giving 1:05:09. A negative duration shows as zero.
TEST(ElapsedText, GivesMinutesAndSecondsTwoDigitsAndHoursUnbounded) {
  const struct {
    std::chrono::seconds elapsed;
    const char* text;
  } cases[] = {
      {std::chrono::seconds(0), "0:00:00"},    {std::chrono::seconds(9), "0:00:09"},
      {std::chrono::seconds(59), "0:00:59"},   {std::chrono::seconds(60), "0:01:00"},
      {std::chrono::seconds(3909), "1:05:09"}, {std::chrono::seconds(3599), "0:59:59"},
      {std::chrono::hours(30), "30:00:00"},    {std::chrono::seconds(-4), "0:00:00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ElapsedText(c.elapsed), c.text) << c.elapsed.count();
  }
}

// The bracketed pattern number appears only while Searching and only when it is above 0. Other
// states ignore the index.
TEST(EngineStatusText, NamesEveryStateAndCountsFurtherPatterns) {
  const struct {
    EngineSearchState state;
    int patternIndex;
    const char* text;
  } cases[] = {
      {EngineSearchState::LoggingIn, 0, "登录中"},
      {EngineSearchState::LoggingIn, 2, "登录中"},
      {EngineSearchState::Searching, 0, "搜索中"},
      {EngineSearchState::Searching, 1, "搜索中[1]"},
      {EngineSearchState::Searching, 12, "搜索中[12]"},
      {EngineSearchState::Paused, 3, "搜索暂停"},
      {EngineSearchState::Finished, 0, "搜索完成"},
      {EngineSearchState::Waiting, 0, "待搜索"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EngineStatusText(c.state, c.patternIndex), c.text) << c.patternIndex;
  }
}

// Records each panel's texts under its panel number, the log lines and the rows reported changed.
// SearchedEngines may return null to stand for no list.
class PanelRecorder : public SearchStatusTexts {
 public:
  explicit PanelRecorder(store::EngineList* engines) : engines_(engines) {}

  void ShowStatus(const std::string& text, int panel) override { panels[panel].push_back(text); }
  store::EngineList* SearchedEngines() override { return engines_; }
  void EngineRowChanged(int row) override { changed.push_back(row); }
  void LogLine(const std::string& line) override { log.push_back(line); }

  std::map<int, std::vector<std::string>> panels;
  std::vector<std::string> log;
  std::vector<int> changed;

 private:
  store::EngineList* engines_;
};

// Two default engines give rows 0 and 1. engines_ is declared before recorder_, which keeps a
// pointer to it.
class StatusTexts : public testing::Test {
 protected:
  StatusTexts() {
    for (int i = 0; i < 2; ++i) {
      engines_.Append(store::Engine{});
    }
  }

  store::EngineList engines_{false};
  PanelRecorder recorder_{&engines_};
};

// Each of the three events on row 1 reports that row as changed once. Row 2 is past the two rows
// and -1 is below them, so both are ignored. With no list, no row changes.
TEST_F(StatusTexts, EngineEventsWriteTheRowCellsTheListsShow) {
  engines_.Rows()[1].pageCell = "7/9";  // left over from the search before
  recorder_.SearchBegun();
  EXPECT_EQ(engines_.Rows()[1].pageCell, "");

  recorder_.EngineStateChanged(1, EngineSearchState::LoggingIn, 0);
  recorder_.ListPageDone(1, 2, 5);
  recorder_.EngineStateChanged(1, EngineSearchState::Searching, 1);
  EXPECT_EQ(engines_.CellText(1, store::EngineColumn::State), "搜索中[1]");
  EXPECT_EQ(engines_.CellText(1, store::EngineColumn::PageCount), "2/5");
  EXPECT_EQ(recorder_.changed, (std::vector<int>{1, 1, 1}));

  // Rows the list does not have (it was rebuilt) are left alone.
  recorder_.EngineStateChanged(2, EngineSearchState::Paused, 0);
  recorder_.ListPageDone(-1, 1, 1);
  EXPECT_EQ(recorder_.changed.size(), 3U);
  PanelRecorder noList(nullptr);
  noList.EngineStateChanged(0, EngineSearchState::Finished, 0);
  EXPECT_TRUE(noList.changed.empty());
}

// The third row starts as searching, taken from its stored zt. Waiting must overwrite that cell
// too.
TEST_F(StatusTexts, ARowPutBackToWaitingNoLongerShowsItsOldSearch) {
  store::Engine searching;
  searching.zt = store::kStateSearching;  // left so by a search that never ended
  engines_.Append(searching);
  ASSERT_EQ(engines_.CellText(2, store::EngineColumn::State), "搜索中");
  recorder_.EngineStateChanged(2, EngineSearchState::Waiting, 0);
  EXPECT_EQ(engines_.CellText(2, store::EngineColumn::State), "待搜索");
}

// The found panel shows RecordsAdded's third number, 6. 3725 s shows as 1:02:05. The Done stage
// clears the general panel with an empty text.
TEST_F(StatusTexts, SearchEventsShowTheirTextsInTheirPanels) {
  recorder_.RecordsAdded(4, 2, 6, std::chrono::seconds(3725));
  recorder_.SearchEnding(harvest::SearchEndReason::StoppedByUser);
  recorder_.IntermediateSaveBegun();
  for (const SaveStage stage : {SaveStage::EngineProgress, SaveStage::Records, SaveStage::Done}) {
    recorder_.SaveStageBegun(stage);
  }
  EXPECT_EQ(recorder_.panels[kPanelFound], (std::vector<std::string>{"已搜索：6"}));
  EXPECT_EQ(recorder_.panels[kPanelElapsed], (std::vector<std::string>{"搜索用时：1:02:05"}));
  EXPECT_EQ(recorder_.panels[kPanelGeneral],
            (std::vector<std::string>{"正在结束搜索", "正在暂存数据", "正在保存搜索状态",
                                      "正在保存搜索结果", ""}));
}

// The engine's name comes from row 0. A failed page goes to the log only. The other four events go
// both to the log and to the general panel, in the order they were raised.
TEST_F(StatusTexts, FailedPagesAndTroubledSitesAreToldInTheLogAndTheStatusBar) {
  engines_.Rows()[0].engine.NAME = "黄页";
  recorder_.PageFailed("http://a.test/c5.htm", "HTTP 500", 4);
  recorder_.HostResting("http://a.test:80", std::chrono::seconds(60));
  recorder_.SiteUnreachable(0, "http://a.test/list_2.htm", "Couldn't connect to server", 2);
  recorder_.BlankPages(0, 20);
  recorder_.PagesFailed(3);
  const std::vector<std::string> told{
      "网站 http://a.test:80 连续出错，暂停 60 秒",
      "引擎“黄页”的网站无法访问：http://a.test/list_2.htm（Couldn't connect to server），"
      "下次搜索从第 2 页继续",
      "引擎“黄页”连续 20 个页面没有取到任何内容，网站可能返回了拦截页面或验证码",
      "3 个页面下载失败",
  };
  // Each failed page has its line in the log; the status bar gets their count at the end.
  std::vector<std::string> logged{"页面下载失败：http://a.test/c5.htm（HTTP 500，试了 4 次）"};
  logged.insert(logged.end(), told.begin(), told.end());
  EXPECT_EQ(recorder_.log, logged);
  EXPECT_EQ(recorder_.panels[kPanelGeneral], told);
}

// SearchBegun resets the found count to 0 and shows a zero clock, discarding the previous search's
// 40. Each tick then updates the clock even with no new records.
TEST_F(StatusTexts, ASearchStartsFromZeroAndTheClockTicksWithoutRecords) {
  recorder_.RecordsAdded(0, 1, 40, std::chrono::seconds(70));  // the search before
  recorder_.panels.clear();
  recorder_.SearchBegun();
  recorder_.SearchTick(std::chrono::seconds(1));
  recorder_.SearchTick(std::chrono::seconds(2));
  EXPECT_EQ(recorder_.panels[kPanelFound], (std::vector<std::string>{"已搜索：0"}));
  EXPECT_EQ(
      recorder_.panels[kPanelElapsed],
      (std::vector<std::string>{"搜索用时：0:00:00", "搜索用时：0:00:01", "搜索用时：0:00:02"}));
}

// Four silent seconds raise no note. A longer silence raises it once, however many ticks follow.
// ListPageDone clears it with an empty text, and the silence count restarts from then.
TEST_F(StatusTexts, AQuietSiteIsNotedOnceUntilAPageArrives) {
  recorder_.SearchBegun();
  recorder_.EngineStateChanged(0, EngineSearchState::LoggingIn, 0);
  for (int second = 1; second <= 4; ++second) {
    recorder_.SearchTick(std::chrono::seconds(second));
  }
  EXPECT_TRUE(recorder_.panels[kPanelGeneral].empty());
  for (int second = 5; second <= 12; ++second) {
    recorder_.SearchTick(std::chrono::seconds(second));
  }
  EXPECT_EQ(recorder_.panels[kPanelGeneral], (std::vector<std::string>{"等待网站响应…"}));
  // The engine keeps the state it waits in.
  EXPECT_EQ(engines_.CellText(0, store::EngineColumn::State), "登录中");

  recorder_.ListPageDone(0, 1, 3);
  EXPECT_EQ(recorder_.panels[kPanelGeneral], (std::vector<std::string>{"等待网站响应…", ""}));
  // Quiet again: counted from the tick that saw the page.
  for (int second = 13; second <= 17; ++second) {
    recorder_.SearchTick(std::chrono::seconds(second));
  }
  EXPECT_EQ(recorder_.panels[kPanelGeneral].size(), 2U);
  recorder_.SearchTick(std::chrono::seconds(18));
  EXPECT_EQ(recorder_.panels[kPanelGeneral].back(), "等待网站响应…");

  // The end of the search writes over the note; nothing clears the end's text.
  recorder_.SearchEnding(harvest::SearchEndReason::StoppedByUser);
  recorder_.RecordsAdded(0, 1, 1, std::chrono::seconds(18));
  EXPECT_EQ(recorder_.panels[kPanelGeneral].back(), "正在结束搜索");
}

// Once SaveFailed has shown its text, neither the quiet-site note from the ticks nor the clearing
// that a new page does may replace it.
TEST_F(StatusTexts, AFailedSaveStaysShownThroughQuietTimesAndNewPages) {
  recorder_.SearchBegun();
  for (int second = 1; second <= 6; ++second) {
    recorder_.SearchTick(std::chrono::seconds(second));
  }
  recorder_.SaveFailed("disk full");
  const std::string failure = SaveFailedText("disk full");
  for (int second = 7; second <= 20; ++second) {
    recorder_.SearchTick(std::chrono::seconds(second));
  }
  recorder_.ListPageDone(0, 1, 3);
  EXPECT_EQ(recorder_.panels[kPanelGeneral].back(), failure);
}

}  // namespace
}  // namespace qorvane::app
