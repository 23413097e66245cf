// The shell of the main window on the offscreen platform: sliding notifications, the search
// tip strip, the hints, the tray, the view toggles, the maker's addresses and the network
// display against a loopback probe server.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTest>
#include <QToolBox>
#include <QToolButton>
#include <memory>

#include "app/ui/HintsDialog.h"
#include "app/ui/MainWindowFixture.h"
#include "app/ui/NetworkMonitor.h"
#include "app/ui/NotificationWindow.h"
#include "app/ui/OwnBrowser.h"
#include "app/ui/TipStripWindow.h"
#include "base/ui/MessageBox.h"
#include "store/Settings.h"
#include "support/HttpServer.h"

namespace qorvane::ui::test {
namespace {

using qorvane::test::HttpServer;

// Upper bound for each qWaitFor in this file, so a slow machine does not fail a test whose awaited
// state arrives late.
constexpr int kWaitMs = 20000;

// The primary screen's geometry minus panels and docks; notices are expected to line up with its
// right edge and rise above its bottom.
QRect WorkArea() {
  return QGuiApplication::primaryScreen()->availableGeometry();
}

// The bottom edge is y plus height. For example, y 0 and height 740 give 740, and a notice whose
// bottom is at or above this has fully risen.
int WorkBottom() {
  return WorkArea().y() + WorkArea().height();
}

// Compares only pointer values and never dereferences the notice, because a notice that has sunk
// away may already be gone.
bool IsOpen(const NotificationWindow* window) {
  const std::vector<NotificationWindow*> open = NotificationWindow::Open();
  return std::find(open.begin(), open.end(), window) != open.end();
}

// The destructor closes every notice still open, so a failing test's windows and timers cannot
// spill into the next test.
class Notifications : public ::testing::Test {
 protected:
  ~Notifications() override { NotificationWindow::CloseAll(); }
};

TEST_F(Notifications, RiseToTheBottomRightStayAndSinkAwayByThemselves) {
  // Both the kind and the stay are 1 here; the test expects the information kind, and the stay,
  // given in seconds, reads back as 1000 ms.
  NotificationWindow* notice = NotificationWindow::Show(QStringLiteral("短消息"), 1, 1);
  EXPECT_EQ(notice->Kind(), app::NoticeKind::Information);
  EXPECT_EQ(notice->findChild<QLabel*>("lblCaption")->text(), "提示");
  EXPECT_EQ(notice->StayMs(), 1000);
  // From the first show, the right edge must match the work area's right edge exactly.
  EXPECT_EQ(notice->x() + notice->width(), WorkArea().x() + WorkArea().width());
  // Waits for the rise to finish, that is, for the bottom to be at or above the work area's
  // bottom.
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return notice->y() + notice->height() <= WorkBottom(); }, kWaitMs));
  // Fully risen and still inside its one-second stay, so it must not be sinking yet.
  EXPECT_FALSE(notice->Sinking());
  // After its second it sinks out of sight and is gone.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !IsOpen(notice); }, kWaitMs));
}

TEST_F(Notifications, ALongTextMakesTheWindowTallerByTheExtraTextHeight) {
  // Kinds 0 and 2 give two different captions; both stay 5 s, so neither sinks while it is
  // measured.
  NotificationWindow* shortOne = NotificationWindow::Show(QStringLiteral("短"), 0, 5);
  // Thirty repeats make the text wrap over many lines in a 200-pixel width, so it needs more than
  // the label's design height.
  const QString longText = QStringLiteral("很长的通知文字").repeated(30);
  NotificationWindow* longOne = NotificationWindow::Show(longText, 2, 5);
  EXPECT_EQ(shortOne->findChild<QLabel*>("lblCaption")->text(), "错误");
  EXPECT_EQ(longOne->findChild<QLabel*>("lblCaption")->text(), "警告");
  const auto* label = longOne->findChild<QLabel*>("lblText");
  // The height the text needs when word-wrapped at 200 pixels, the label width this test assumes.
  const int measured =
      label->fontMetrics().boundingRect(QRect(0, 0, 200, 0), Qt::TextWordWrap, longText).height();
  // The short notice's label keeps its design height, which is the baseline for the growth.
  const int design = shortOne->findChild<QLabel*>("lblText")->height();
  ASSERT_GT(measured, design);
  EXPECT_EQ(label->height(), measured);
  // The window grows by exactly the extra text height: a design of 30 and a measured 120 make the
  // long notice 90 pixels taller.
  EXPECT_EQ(longOne->height() - shortOne->height(), measured - design);
  // Shown together, they stand at the same place, each on its own timers.
  EXPECT_EQ(shortOne->x() + shortOne->width(), longOne->x() + longOne->width());
}

TEST_F(Notifications, AClickWhileRisingSendsItDownFromWhereItIs) {
  // A 30 s stay keeps the notice from sinking on its own before the click.
  NotificationWindow* notice = NotificationWindow::Show(QStringLiteral("点我"), 1, 30);
  const int start = notice->y();
  // Waits until it has risen more than 5 pixels, so the click lands mid-rise.
  ASSERT_TRUE(QTest::qWaitFor([&] { return notice->y() < start - 5; }, kWaitMs));
  QTest::mouseClick(notice->findChild<QLabel*>("lblText"), Qt::LeftButton);
  EXPECT_TRUE(notice->Sinking());
  // It sinks from its current, already raised place rather than jumping back to where it started.
  EXPECT_LT(notice->y(), start);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !IsOpen(notice); }, kWaitMs));
}

// Main window over temporary stores; the destructor closes the notices the window posted.
class Shell : public ::testing::Test {
 protected:
  ~Shell() override { NotificationWindow::CloseAll(); }

  // The trimmed texts of all open notices, in the order Open() returns them.
  std::vector<QString> NoticeTexts() {
    std::vector<QString> texts;
    for (NotificationWindow* notice : NotificationWindow::Open()) {
      texts.push_back(notice->Text().trimmed());
    }
    return texts;
  }
  // Gives "(none)" for an absent key, so a setting that was never written shows up as a plain
  // mismatch.
  std::string Setting(const char* key) {
    return store::ReadSetting(fixture_.stores.Stores(), key, "(none)");
  }

  MainWindowFixture fixture_;
};

TEST_F(Shell, EveryCommandOfTheShellIsEnabled) {
  fixture_.Open();
  for (const char* name : {"actHideToTray", "actTipStrip", "actCategoryBar", "actStatusBar",
                           "actTips", "actVisitSite", "actSubmitSite", "actContact"}) {
    // Each command is looked up by object name; a missing one fails the test with its name.
    QAction* action = fixture_.Action(name);
    ASSERT_NE(action, nullptr) << name;
    EXPECT_TRUE(action->isEnabled()) << name;
  }
  // The program's own browser is there when the build has it.
  EXPECT_EQ(fixture_.Action("actBrowser")->isEnabled(), HasOwnBrowser());
}

TEST_F(Shell, TheMakersSiteAndContactOpenWithTheDesktopsHandler) {
  // The maker's addresses come from the [maker] section, written before the window opens so they
  // are read at start.
  fixture_.stores.Dir().Write("qorvane.ini",
                              "[maker]\nSite=http://maker.invalid/\nContact=help@maker.invalid\n");
  fixture_.Open();
  fixture_.Action("actVisitSite")->trigger();
  fixture_.Action("actSubmitSite")->trigger();
  fixture_.Action("actContact")->trigger();
  // The submit command adds a fixed page to the site address, and the contact becomes a mailto
  // address; the fake launcher records each request in order.
  EXPECT_EQ(
      fixture_.launcher.opened,
      (std::vector<std::string>{"http://maker.invalid/", "http://maker.invalid/postnewurl.asp",
                                "mailto:help@maker.invalid"}));

  // With the launcher reporting failure, the window shows a message box, answered in advance so
  // the test does not block.
  fixture_.launcher.openSucceeds = false;
  MessageBox::setNextAnswer(MessageBox::Answer::Ok);
  fixture_.Action("actVisitSite")->trigger();
  EXPECT_EQ(MessageBox::LastText(), "无法打开网址：http://maker.invalid/");
}

TEST_F(Shell, TheTipStripOpensWhereItWasLeftAndStoresItsPlaceWhenHidden) {
  // The stored place and colour are written before opening, so the strip reads them on its first
  // show.
  store::WriteSetting(fixture_.stores.Stores(), "tipleft", "120");
  store::WriteSetting(fixture_.stores.Stores(), "tipTop", "0");
  store::WriteSetting(fixture_.stores.Stores(), "fontcolor", "clYellow");
  MainWindow& window = fixture_.Open();
  QAction* show = fixture_.Action("actTipStrip");
  show->trigger();
  TipStripWindow* strip = window.TipStrip();
  ASSERT_TRUE(strip->isVisible());
  // The strip keeps its design size of 212 by 21.
  EXPECT_EQ(strip->size(), QSize(212, 21));
  EXPECT_EQ(strip->x(), 120);
  EXPECT_EQ(strip->y(), 10) << "a stored top of 0 keeps the design top";
  // The stored colour name maps to yellow.
  EXPECT_EQ(strip->LabelColour(), QColor(Qt::yellow));
  EXPECT_FALSE(strip->Animating()) << "no search runs";

  // The colour menu, then "隐藏该窗口(&H)": the place and colour are stored, the check goes.
  OnNextDialog([](QDialog& dialog) {
    // Answers the colour dialog that the next command opens: it picks (1, 2, 3) and accepts.
    static_cast<QColorDialog&>(dialog).setCurrentColor(QColor(1, 2, 3));
    dialog.accept();
  });
  strip->findChild<QAction*>("actTipColour")->trigger();
  EXPECT_EQ(strip->LabelColour(), QColor(1, 2, 3));
  // Moved by hand, so hiding must store this new place rather than the one it opened at.
  strip->move(150, 40);
  strip->findChild<QAction*>("actTipHide")->trigger();
  EXPECT_FALSE(strip->isVisible());
  EXPECT_FALSE(show->isChecked());
  EXPECT_EQ(Setting("tipleft"), "150");
  EXPECT_EQ(Setting("tipTop"), "40");
  // The colour is stored as hex text with blue first: red 1, green 2 and blue 3 give 00, 03, 02,
  // 01 after the dollar sign.
  EXPECT_EQ(Setting("fontcolor"), "$00030201");

  // Text that is no number puts back the design place and white.
  store::WriteSetting(fixture_.stores.Stores(), "tipTop", "high");
  show->trigger();
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // The design place is 20 pixels from the screen's right edge and 10 from the top; a 1920-wide
  // screen gives x = 1920 - 212 - 20 = 1688.
  EXPECT_EQ(strip->pos(), QPoint(screen.width() - 212 - 20, 10));
  EXPECT_EQ(strip->LabelColour(), QColor(Qt::white));
}

TEST_F(Shell, HintsStartAfterTheTipShownLastAndStoreWhereTheyStopped) {
  fixture_.stores.Dir().Write("hint.txt", "第一条\n第二条\n第三条\n");
  // The stored index 2 is the last tip shown, so the dialog starts at the tip after it, wrapping
  // round to the first.
  store::WriteSetting(fixture_.stores.Stores(), "HitIndex", "2");
  MainWindow& window = fixture_.Open();
  fixture_.Action("actTips")->trigger();
  auto* hints = window.findChild<HintsDialog*>("frmHint");
  ASSERT_NE(hints, nullptr);
  EXPECT_EQ(hints->windowTitle(), "小提示");
  auto* tip = hints->findChild<QLabel*>("lblHint");
  EXPECT_EQ(tip->text(), "第一条");
  hints->findChild<QPushButton*>("btnNext")->click();
  EXPECT_EQ(tip->text(), "第二条");
  hints->findChild<QCheckBox*>("chkShowHint")->setChecked(false);
  hints->findChild<QPushButton*>("btnOK")->click();
  // OK stores the index of the tip on screen, here the second (index 1), and stores the cleared
  // check box as 0.
  EXPECT_EQ(Setting("HitIndex"), "1");
  EXPECT_EQ(Setting("ShowHint"), "0");

  fixture_.stores.Dir().Write("hint.txt", "");
  // With an empty hints file, a new dialog must cope with no tips, and Next leaves the label
  // blank.
  HintsDialog empty(fixture_.stores.Stores(), fixture_.stores.AppDir(), &window);
  empty.findChild<QPushButton*>("btnNext")->click();
  EXPECT_EQ(empty.findChild<QLabel*>("lblHint")->text(), "");
}

TEST_F(Shell, TheShippedHintsAreManyAndEveryOneHasText) {
  const app::HintList shipped =
      app::HintList::Load(std::string(QORVANE_SOURCE_DIR) + "/data/appdir/hint.txt");
  app::HintList walk = shipped;
  // Opening after "-1" puts the walk at index 0, so the loop ends when Next wraps back to 0,
  // having counted each tip once.
  walk.OpenAfter("-1");
  int count = 0;
  do {
    EXPECT_FALSE(walk.Current().empty()) << walk.Index();
    walk.Next();
    ++count;
  } while (walk.Index() != 0);
  EXPECT_GE(count, 20);
}

TEST_F(Shell, TheWindowHidesInTheTrayAndComesBackWithAClick) {
  MainWindow& window = fixture_.Open();
  std::vector<QString> posted;
  // Fake desktop shell: the tray is reported as available, and tray messages are recorded instead
  // of posted; the last two hooks are left empty.
  window.ReplaceDesktopShell({[] { return true; },
                              [&posted](const QString&, const QString& text, int) {
                                posted.push_back(text);
                                return true;
                              },
                              {},
                              {}});
  window.show();
  // While the window is visible, a notification appears in the window and is not posted to the
  // tray.
  window.ShowNotification(QStringLiteral("窗口还在"), 5);
  EXPECT_TRUE(posted.empty()) << "the window is there to see it";

  fixture_.Action("actHideToTray")->trigger();
  auto* tray = window.findChild<QSystemTrayIcon*>("trayIcon");
  ASSERT_NE(tray, nullptr);
  EXPECT_TRUE(tray->isVisible());
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(window.HiddenInTray());
  // Once hidden in the tray, the message goes to the tray with its leading spaces trimmed.
  window.ShowNotification(QStringLiteral("  窗口藏起来了"), 5);
  EXPECT_EQ(posted, std::vector<QString>{"窗口藏起来了"});

  // Emitting the signal directly stands for a single click on the tray icon.
  emit tray->activated(QSystemTrayIcon::Trigger);
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(tray->isVisible());

  // A double-click on the tip strip's label brings it back the same way.
  fixture_.Action("actHideToTray")->trigger();
  // The strip must be visible for the double-click to reach its label.
  window.TipStrip()->show();
  QTest::mouseDClick(window.TipStrip()->findChild<QLabel*>("lblTip"), Qt::LeftButton);
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(tray->isVisible());
}

TEST_F(Shell, WithoutATrayTheWindowIsMinimisedAndThePersonToldOnce) {
  MainWindow& window = fixture_.Open();
  // The shell reports no tray, so hiding falls back to minimising and no tray icon is created.
  window.ReplaceDesktopShell({[] { return false; }, {}, {}, {}});
  window.show();
  fixture_.Action("actHideToTray")->trigger();
  EXPECT_EQ(window.findChild<QSystemTrayIcon*>("trayIcon"), nullptr);
  EXPECT_TRUE(window.isMinimized());
  // Restoring and hiding a second time must still leave the message in the notice list just once.
  window.showNormal();
  fixture_.Action("actHideToTray")->trigger();
  EXPECT_EQ(NoticeTexts(), std::vector<QString>{"桌面没有系统托盘，窗口已最小化到任务栏"});
}

TEST_F(Shell, TheViewTogglesHideAndShowTheCategoryBarAndTheStatusBar) {
  MainWindow& window = fixture_.Open();
  window.show();
  auto* bar = fixture_.Find<QToolBox>("groupBar");
  ASSERT_TRUE(bar->isVisible());
  // The status bar's button is the same command.
  fixture_.Find<QToolButton>("btnCategoryBar")->click();
  EXPECT_FALSE(bar->isVisible());
  EXPECT_FALSE(fixture_.Action("actCategoryBar")->isChecked());
  fixture_.Action("actCategoryBar")->trigger();
  EXPECT_TRUE(bar->isVisible());
  // Shown again with a real width, not collapsed to zero.
  EXPECT_GT(bar->width(), 0);

  fixture_.Action("actStatusBar")->trigger();
  EXPECT_FALSE(window.statusBar()->isVisible());
  fixture_.Action("actStatusBar")->trigger();
  EXPECT_TRUE(window.statusBar()->isVisible());
}

TEST_F(Shell, TheShippedProbeAddressesAskNobody) {
  MainWindow& window = fixture_.Open();
  // With the shipped probe addresses no probing runs, and the display starts as connected.
  EXPECT_FALSE(window.Network()->Running());
  EXPECT_TRUE(window.NetworkOnline());
  EXPECT_EQ(fixture_.Find<QLabel>("lblOnline")->text(), "网络已连接");
}

TEST_F(Shell, TheNetworkDisplayGoesOfflineAfterThreeFailedProbesAndComesBack) {
  // Held in a unique_ptr so it can be destroyed mid-test, which makes every later probe fail.
  auto probe = std::make_unique<HttpServer>();
  probe->Route("/", [](const HttpServer::Request&) { return HttpServer::Response(200, "ok"); });
  // The primary and the fallback probe both point at the same loopback server.
  fixture_.stores.Dir().Write("qorvane.ini", "[network]\nProbeAddress=" + probe->Url("/") +
                                                 "\nSecondProbeAddress=" + probe->Url("/") + "\n");
  MainWindow& window = fixture_.Open();
  NetworkMonitor* network = window.Network();
  auto* text = fixture_.Find<QLabel>("lblOnline");
  EXPECT_TRUE(network->Running());
  // The timer fires every 6 s; the test does not wait for it and calls CheckNow instead.
  EXPECT_EQ(fixture_.Find<QTimer>("timChkOnline")->interval(), 6000);
  // The first probe runs at start; waiting for it to finish makes the request count below exact.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !network->Busy(); }, kWaitMs));
  // One request means the primary answered, so the fallback was never tried.
  ASSERT_EQ(probe->Requests().size(), 1U);
  EXPECT_EQ(text->text(), "网络已连接");

  // Destroying the server closes its port, so every probe fails from here on.
  probe.reset();
  // Runs one check and waits for it to end; returns false if it does not end in time.
  const auto probeUntilIdle = [&] {
    network->CheckNow();
    return QTest::qWaitFor([&] { return !network->Busy(); }, kWaitMs);
  };
  // The first tick fails twice (the fallback after the primary): still connected.
  ASSERT_TRUE(probeUntilIdle());
  EXPECT_EQ(text->text(), "网络已连接");
  EXPECT_TRUE(window.NetworkOnline());
  // This tick's failure is the third, counting the first tick's two, so the display turns offline
  // and swaps the animation for the offline image.
  ASSERT_TRUE(probeUntilIdle());
  EXPECT_EQ(text->text(), "网络已断开");
  EXPECT_FALSE(window.NetworkOnline());
  EXPECT_TRUE(fixture_.Find<QWidget>("aniOnline")->isHidden());
  EXPECT_FALSE(fixture_.Find<QWidget>("imgOffline")->isHidden());
  // A further failed tick while offline adds no notice; the change to offline posted the only one.
  ASSERT_TRUE(probeUntilIdle());
  EXPECT_EQ(NoticeTexts(), std::vector<QString>{"您的网络连接已经断开"}) << "once per change";

  HttpServer back;
  // A redirect answer also counts as reachable.
  back.Route("/", [](const HttpServer::Request&) { return HttpServer::Response(302, ""); });
  // Only the primary address is changed, through the window's state; the fallback still points at
  // the closed port.
  window.State().config.probeAddress = back.Url("/");
  // One successful tick is enough to go back online.
  ASSERT_TRUE(probeUntilIdle());
  EXPECT_EQ(text->text(), "网络已连接");
  EXPECT_TRUE(window.NetworkOnline());
}

}  // namespace
}  // namespace qorvane::ui::test
