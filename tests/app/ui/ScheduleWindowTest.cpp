// The schedule and the after-search countdown in the main window, on the window's clock set
// by the test and the recording power actions: the schedule starts the search of its engines
// at its minute, stops it at the end time, and the countdown acts only when not cancelled.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "app/ui/CountdownDialog.h"
#include "app/ui/MainWindowFixture.h"
#include "store/EngineCatalogue.h"
#include "store/Settings.h"
#include "store/ui/CategoryTreeItems.h"
#include "support/DemoServer.h"
#include "tools/demo/DemoSite.h"

namespace qorvane::ui::test {
namespace {

using namespace std::chrono;
using qorvane::test::DemoServer;
using qorvane::test::RecordingPowerActions;

// Upper bound for waits that span a whole search against the demo server; qWaitFor returns as soon
// as its condition holds, so the bound costs time only when a test fails.
constexpr int kWaitMs = 60000;
// 2026-12-14 is a Monday.
constexpr local_days kMonday{2026y / December / 14};

// Ticks a countdown window by hand (its own timer stopped) and reads its number.
class CountdownDriver {
 public:
  // Stopping the dialog's own timer makes Tick the only thing that moves the number, so each read
  // matches the ticks given; every use here builds the driver after Begin.
  explicit CountdownDriver(CountdownDialog& dialog) : dialog_(dialog) {
    dialog.findChild<QTimer*>(QStringLiteral("timClose"))->stop();
  }
  QString Shown() const { return dialog_.findChild<QLabel*>(QStringLiteral("lblSeconds"))->text(); }
  // Each call takes one off the shown number: from 20, one tick shows 19, nineteen show 1, and the
  // twentieth asks for the action.
  void Tick(int times) {
    for (int i = 0; i < times; ++i) {
      dialog_.Tick();
    }
  }

 private:
  CountdownDialog& dialog_;
};

// Begin(4, 20) counts from 20, and index 4 asks for MonitorOff. The dialog refuses close(), acts
// only on the twentieth tick, logs nothing when the action succeeds, then hides and is deleted.
TEST(CountdownWindow, CountsFromTwentyRefusesToCloseAndActsOnTheTwentiethTick) {
  RecordingPowerActions power;
  QStringList log;
  auto* dialog = new CountdownDialog(
      power, [&](const QString& line) { log << line; }, nullptr);
  // The test never deletes the dialog; the QPointer turns null once the dialog is destroyed, which
  // is how its going is observed.
  QPointer<CountdownDialog> alive(dialog);
  dialog->Begin(4, 20);
  CountdownDriver driver(*dialog);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_TRUE(dialog->isModal());
  EXPECT_FALSE(dialog->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(driver.Shown(), QStringLiteral("20"));
  driver.Tick(1);
  EXPECT_EQ(driver.Shown(), QStringLiteral("19"));
  // close() returns false and the dialog stays visible, so closing does not end the countdown.
  EXPECT_FALSE(dialog->close());
  EXPECT_TRUE(dialog->isVisible());
  driver.Tick(18);
  EXPECT_EQ(driver.Shown(), QStringLiteral("1"));
  EXPECT_TRUE(power.asked.empty());
  driver.Tick(1);
  EXPECT_EQ(power.asked, std::vector<app::PowerAction>{app::PowerAction::MonitorOff});
  EXPECT_TRUE(log.isEmpty());
  // It hides at once and goes with the next turn of the event loop.
  EXPECT_FALSE(dialog->isVisible());
  // qWaitFor spins the event loop so the deferred deletion can run.
  EXPECT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, 5000));
}

// Both dialogs share one RecordingPowerActions. The single ShutDown recorded at the end therefore
// also shows that the cancelled dialog asked for nothing. Index 0 asks for ShutDown.
TEST(CountdownWindow, CancelTakesNoActionAndARefusalIsLoggedOnly) {
  RecordingPowerActions power;
  QStringList log;
  auto* cancelled = new CountdownDialog(
      power, [&](const QString& line) { log << line; }, nullptr);
  cancelled->setAttribute(Qt::WA_DeleteOnClose);
  cancelled->Begin(0, 20);
  CountdownDriver driver(*cancelled);
  driver.Tick(5);
  cancelled->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
  EXPECT_TRUE(power.asked.empty());

  // With a refusal set, the recording actions still record the request, and the refusal reaches
  // the log as exactly one line carrying its text.
  power.refusal = "not allowed";
  auto* refused = new CountdownDialog(
      power, [&](const QString& line) { log << line; }, nullptr);
  refused->Begin(0, 20);
  // A temporary driver: it stops the timer, gives twenty ticks and is gone at the end of the
  // statement.
  CountdownDriver(*refused).Tick(20);
  EXPECT_EQ(power.asked, std::vector<app::PowerAction>{app::PowerAction::ShutDown});
  ASSERT_EQ(log.size(), 1);
  EXPECT_TRUE(log.front().contains(QStringLiteral("not allowed")));
}

class ScheduleWindow : public ::testing::Test {
 protected:
  // Writes a schedule before each test opens the window: on, at 8:30:00, day list ",1," (Monday,
  // the day kMonday falls on), on the demo engines that are not keyword rows, with four threads.
  void SetUp() override {
    server_.PointEnginesHere(fixture_.stores.Stores());
    std::vector<int> ids;
    for (const demo::DemoEngineRow& row : demo::DemoEngineRows(0)) {
      if (!row.keyword) {
        ids.push_back(row.engine.ID);
      }
    }
    scheduledIds_ = store::JoinIdList(ids);
    const store::Stores& stores = fixture_.stores.Stores();
    store::WriteSetting(stores, "TeskAuto", "1");
    store::WriteSetting(stores, "TeskStartTime", "8:30:00");
    store::WriteSetting(stores, "TeskAutoZone", ",1,");
    store::WriteSetting(stores, "TeskEngineId", scheduledIds_);
    store::WriteSetting(stores, "MaxThread", "4");
  }

  // Sets the fixture's clock and calls ScheduleTick directly, so the schedule is judged at exactly
  // that instant instead of waiting for timTask.
  void At(local_time<milliseconds> time) {
    fixture_.clock.localNow = time;
    window_->ScheduleTick();
  }
  QString CurrentNodeName() {
    const QTreeWidgetItem* item = fixture_.Find<QTreeWidget>("trvSort")->currentItem();
    return item != nullptr ? item->text(0) : QString();
  }
  CountdownDialog* Countdown() { return window_->findChild<CountdownDialog*>(); }

  DemoServer server_;
  MainWindowFixture fixture_;
  MainWindow* window_ = nullptr;
  std::string scheduledIds_;
};

// At the minute boundary, 8:29:59 starts nothing. 8:30:00 starts a search, selects the 计划任务 node
// and lists as many engines as were scheduled.
TEST_F(ScheduleWindow, StartsAtItsMinuteOnItsEnginesAndTheCountdownFollowsTheEnd) {
  window_ = &fixture_.Open();
  window_->State().settings.afterSearchActionOn = true;
  window_->State().settings.afterSearchActionIndex = 2;
  ASSERT_TRUE(window_->findChild<QTimer*>(QStringLiteral("timTask"))->isActive());
  At(kMonday + hours(8) + minutes(29) + seconds(59));
  EXPECT_FALSE(window_->IsSearching());
  At(kMonday + hours(8) + minutes(30));
  ASSERT_TRUE(window_->IsSearching());
  EXPECT_EQ(CurrentNodeName(), QStringLiteral("计划任务"));
  EXPECT_EQ(window_->State().categoryEngines.Count(),
            static_cast<int>(store::ParseIdList(scheduledIds_).size()));
  // A whole search runs during this wait, hence the long kWaitMs.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Countdown() != nullptr; }, kWaitMs));
  EXPECT_FALSE(window_->IsSearching());
  CountdownDriver driver(*Countdown());
  EXPECT_EQ(driver.Shown(), QStringLiteral("20"));
  Countdown()->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
  EXPECT_TRUE(fixture_.power.asked.empty());
  // Not again within the minute, nor the next Monday, until the settings are confirmed.
  At(kMonday + hours(8) + minutes(30) + seconds(40));
  At(kMonday + days(7) + hours(8) + minutes(30));
  EXPECT_FALSE(window_->IsSearching());
}

// The end settings are written before Open so the window has them from the start. Holding a list
// page keeps the search running up to the end tick: 8:59:59 leaves it running, 9:00:00 stops it.
TEST_F(ScheduleWindow, AScheduledSearchStopsAndSavesAtItsEndTime) {
  store::WriteSetting(fixture_.stores.Stores(), "TeskAutoEnd", "1");
  store::WriteSetting(fixture_.stores.Stores(), "TeskEndTime", "9:00:00");
  server_.Hold("/gb/list_3.htm");
  window_ = &fixture_.Open();
  At(kMonday + hours(8) + minutes(30));
  ASSERT_TRUE(window_->IsSearching());
  At(kMonday + hours(8) + minutes(59) + seconds(59));
  EXPECT_TRUE(window_->IsSearching());
  At(kMonday + hours(9));
  // Released only after the end tick, so the stop comes from the schedule and not from the search
  // finishing; an UnstoredCount of 0 shows every result was saved.
  server_.Release();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window_->IsSearching(); }, kWaitMs));
  EXPECT_EQ(window_->Results().UnstoredCount(), 0U);
  // The after-search action is switched off by the fixture: no countdown.
  EXPECT_EQ(Countdown(), nullptr);
}

}  // namespace
}  // namespace qorvane::ui::test
