/*
 * Turns what a running search reports into the status-bar and engine-row texts that the window and
 * the headless runner both show; subclasses supply ShowStatus and SearchedEngines, and may replace
 * Announce. Each progress event passes through NoteProgress, which marks the progress and clears
 * the waiting note. SearchTick, called once a second, updates the elapsed panel and shows the
 * waiting note after the sites have been quiet for kQuietBeforeWaitingNote. A save failure keeps
 * that note away until SearchBegun resets the flags for the next search.
 */
#include "app/SearchStatusTexts.h"

#include "harvest/search/ResultBuffer.h"
#include "store/EngineCatalogue.h"
#include "store/FailedPages.h"

namespace qorvane::app {

std::string ElapsedText(std::chrono::seconds elapsed) {
  // Negative durations show as 0:00:00; 3725 seconds gives 1:02:05.
  const auto total = elapsed.count() < 0 ? 0 : elapsed.count();
  const auto twoDigits = [](long long value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
  };
  return std::to_string(total / 3600) + ":" + twoDigits((total / 60) % 60) + ":" +
         twoDigits(total % 60);
}

std::string EngineStatusText(harvest::EngineSearchState state, int patternIndex) {
  switch (state) {
    case harvest::EngineSearchState::Waiting:
      return store::EngineStateName(store::kStateWaiting);
    case harvest::EngineSearchState::LoggingIn:
      return "登录中";
    case harvest::EngineSearchState::Searching:
      // Pattern 0 shows no index; any later pattern adds its index in brackets.
      return patternIndex == 0 ? std::string("搜索中")
                               : "搜索中[" + std::to_string(patternIndex) + "]";
    case harvest::EngineSearchState::Paused:
      return "搜索暂停";
    case harvest::EngineSearchState::Finished:
      return "搜索完成";
  }
  return {};
}

std::string SaveFailedText(const std::string& reason) {
  return "保存搜索结果失败：" + reason;
}

store::EngineRow* SearchStatusTexts::Row(int position) {
  store::EngineList* engines = SearchedEngines();
  // With no running list or a position outside it, the result is nullptr, so callers skip rows
  // they cannot find.
  if (engines == nullptr || position < 0 || position >= engines->Count()) {
    return nullptr;
  }
  return &engines->Rows()[static_cast<std::size_t>(position)];
}

std::string TipStripText(int found, std::chrono::seconds elapsed) {
  return "已搜索:" + std::to_string(found) + "  搜索用时:" + ElapsedText(elapsed);
}

void SearchStatusTexts::SearchBegun() {
  if (store::EngineList* engines = SearchedEngines()) {
    for (store::EngineRow& row : engines->Rows()) {
      // Page cells from the previous search are cleared; state cells stay until their engine
      // reports again.
      row.pageCell.clear();
    }
  }
  // The quiet period counts from the start of this search.
  lastProgress_ = std::chrono::seconds(0);
  progressSinceTick_ = false;
  waitingShown_ = false;
  saveFailed_ = false;
  ShowStatus("已搜索：0", kPanelFound);
  ShowStatus("搜索用时：" + ElapsedText(std::chrono::seconds(0)), kPanelElapsed);
}

void SearchStatusTexts::EngineStateChanged(int position, harvest::EngineSearchState state,
                                           int patternIndex) {
  NoteProgress();
  if (store::EngineRow* row = Row(position)) {
    row->status = EngineStatusText(state, patternIndex);
    EngineRowChanged(position);
  }
}

void SearchStatusTexts::ListPageDone(int position, int page, int pageCount) {
  NoteProgress();
  if (store::EngineRow* row = Row(position)) {
    row->pageCell = std::to_string(page) + "/" + std::to_string(pageCount);
    EngineRowChanged(position);
  }
}

void SearchStatusTexts::RecordsAdded(std::size_t /*firstRow*/, std::size_t /*count*/, int found,
                                     std::chrono::seconds elapsed) {
  NoteProgress();
  ShowStatus("已搜索：" + std::to_string(found), kPanelFound);
  ShowStatus("搜索用时：" + ElapsedText(elapsed), kPanelElapsed);
}

void SearchStatusTexts::IntermediateSaveBegun() {
  ShowStatus("正在暂存数据", kPanelGeneral);
}

void SearchStatusTexts::SaveStageBegun(harvest::SaveStage stage) {
  switch (stage) {
    case harvest::SaveStage::EngineProgress:
      ShowStatus("正在保存搜索状态", kPanelGeneral);
      break;
    case harvest::SaveStage::Records:
      ShowStatus("正在保存搜索结果", kPanelGeneral);
      break;
    case harvest::SaveStage::Done:
      ShowStatus("", kPanelGeneral);
      break;
  }
}

// The flag is dropped without clearing the panel, because the ending text replaces the note.
void SearchStatusTexts::SearchEnding(harvest::SearchEndReason /*reason*/) {
  waitingShown_ = false;
  ShowStatus("正在结束搜索", kPanelGeneral);
}

void SearchStatusTexts::SaveFailed(const std::string& reason) {
  // The failure stays in the panel: neither the waiting note nor its clearing replaces it.
  saveFailed_ = true;
  waitingShown_ = false;
  ShowStatus(SaveFailedText(reason), kPanelGeneral);
}

std::string SearchStatusTexts::EngineLabel(int position) {
  const store::EngineRow* row = Row(position);
  return row != nullptr ? "引擎“" + row->engine.NAME + "”" : std::string("引擎");
}

void SearchStatusTexts::Announce(const std::string& text) {
  ShowStatus(text, kPanelGeneral);
  LogLine(text);
}

void SearchStatusTexts::PageFailed(const std::string& address, const std::string& failure,
                                   int tries) {
  // One line each in the log; the status bar gets the count at the end.
  LogLine("页面下载失败：" + address + "（" + failure + "，试了 " + std::to_string(tries) +
          " 次）");
}

void SearchStatusTexts::HostResting(const std::string& host, std::chrono::seconds rest) {
  Announce("网站 " + host + " 连续出错，暂停 " + std::to_string(rest.count()) + " 秒");
}

void SearchStatusTexts::SiteUnreachable(int position, const std::string& address,
                                        const std::string& failure, int pageNumber) {
  Announce(EngineLabel(position) + "的网站无法访问：" + address + "（" + failure +
           "），下次搜索从第 " + std::to_string(pageNumber) + " 页继续");
}

void SearchStatusTexts::BlankPages(int position, int pages) {
  Announce(EngineLabel(position) + "连续 " + std::to_string(pages) +
           " 个页面没有取到任何内容，网站可能返回了拦截页面或验证码");
}

void SearchStatusTexts::PagesFailed(int count) {
  Announce(store::FailedPagesText(count));
}

void SearchStatusTexts::SearchTick(std::chrono::seconds elapsed) {
  ShowStatus("搜索用时：" + ElapsedText(elapsed), kPanelElapsed);
  // Events between ticks set only a flag, so the progress time is taken as this tick and may be up
  // to a second late.
  if (progressSinceTick_) {
    progressSinceTick_ = false;
    lastProgress_ = elapsed;
  }
  // With a 5-second quiet period, progress last seen at tick 10 and none since shows the note once
  // at tick 15.
  if (!waitingShown_ && !saveFailed_ && elapsed - lastProgress_ >= kQuietBeforeWaitingNote) {
    waitingShown_ = true;
    ShowStatus(kWaitingForSite, kPanelGeneral);
  }
}

void SearchStatusTexts::NoteProgress() {
  progressSinceTick_ = true;
  // The general panel is cleared only while the note is showing, so each page does not wipe other
  // general texts.
  if (waitingShown_) {
    waitingShown_ = false;
    ShowStatus("", kPanelGeneral);
  }
}

}  // namespace qorvane::app
