// The window's online update: the check that runs a while after the window opened, off the
// window's thread, and the updater program of "在线升级(&U)".

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <map>

#include "app/ui/MainWindowFixture.h"
#include "app/ui/NotificationWindow.h"
#include "app/ui/UpdateCheck.h"
#include "base/ui/MessageBox.h"
#include "store/Cipher.h"
#include "store/InstallConfig.h"
#include "support/UpdateSite.h"

namespace qorvane::ui::test {
namespace {

using namespace std::chrono_literals;

TEST(OnlineUpdate, TheDelayedCheckAnnouncesTheVersionAndUpdatesEnginesWhileTheWindowRuns) {
  qorvane::test::UpdateSite site;
  site.SetVersionPage(qorvane::test::VersionPage("2026-1-1", "2026-1-1 08:00"));
  site.SetUpdateList("[77.xml]\r\nLastUpdate=2026-1-1 08:00\r\n");
  // The engine file comes slowly: the window goes on handling its events meanwhile.
  const std::string engine = qorvane::test::EngineRecordsetXml(
      {{"name", "升级来的引擎"},
       {"bz", "0"},
       {"dq", "1"},
       {"ComName", store::EncipherField("<h1>(.*?)</h1>", store::InstallConfig{}.engineFieldKey)},
       {"engineid", "77"}});
  site.Server().RouteStream("/update/EngineXML/77.xml",
                            [engine](const auto&, qorvane::test::HttpServer::Connection& c) {
                              c.Pause(300ms);
                              c.Send(qorvane::test::HttpServer::Response(200, engine));
                            });
  MainWindowFixture fixture;
  fixture.stores.Dir().Write("qorvane.ini", "[update]\nServer=" + site.Address() + "\n");
  MainWindow& window = fixture.Open();
  UpdateCheck* check = window.OnlineUpdateCheck();
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(fixture.Find<QTimer>("timCheckVer")->interval(), 30000);

  int ticks = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, &ticker, [&] { ++ticks; });
  ticker.start(20);
  check->StartAfter(10ms);
  ASSERT_TRUE(QTest::qWaitFor([&] { return check->Finished(); }, 20000));
  EXPECT_GE(ticks, 10);  // the window's events went on while the engine file came

  EXPECT_EQ(
      fixture.Count(store::StoreId::Engine, "select count(*) from engine where engineid='77'"), 1);
  const QString log = fixture.Find<QPlainTextEdit>("mmoErr")->toPlainText();
  EXPECT_TRUE(log.contains("系统检测到最新版本，您可以点击[帮助]-[在线升级]菜单升级到最新版本！"));
  EXPECT_TRUE(log.contains("引擎数据自动更新完成，共更新了 1 个引擎"));
  // Both came as notifications of 15 seconds; the new version's with its link.
  std::map<QString, NotificationWindow*> notices;
  for (NotificationWindow* notice : NotificationWindow::Open()) {
    notices[notice->Text().trimmed()] = notice;
  }
  ASSERT_EQ(notices.size(), 2U);
  NotificationWindow* version =
      notices["系统检测到最新版本，您可以点击[帮助]-[在线升级]菜单升级到最新版本！"];
  NotificationWindow* engines = notices["引擎数据自动更新完成，共更新了 1 个引擎"];
  ASSERT_TRUE(version != nullptr && engines != nullptr);
  EXPECT_EQ(version->StayMs(), 15000);
  EXPECT_EQ(engines->StayMs(), 15000);
  EXPECT_EQ(engines->findChild<QLabel*>("lblLink"), nullptr);
  auto* link = version->findChild<QLabel*>("lblLink");
  ASSERT_NE(link, nullptr);
  emit link->linkActivated(QStringLiteral("#"));
  EXPECT_EQ(fixture.launcher.opened,
            std::vector<std::string>{site.Server().Url("/vantrel/newver.txt")});

  // Once per start: arming it again asks nothing more.
  const std::size_t requests = site.RequestedPaths().size();
  check->StartAfter(1ms);
  QTest::qWait(100);
  EXPECT_EQ(site.RequestedPaths().size(), requests);
}

TEST(OnlineUpdate, TheUpdaterStartsFromTheAppDirWhenItIsThere) {
  MainWindowFixture fixture;
  MainWindow& window = fixture.Open();
  // The shipped server names no host: nothing is armed.
  EXPECT_FALSE(fixture.Find<QTimer>("timCheckVer")->isActive());
  QAction* update = fixture.Action("actOnlineUpdate");
  ASSERT_TRUE(update->isEnabled());

  MessageBox::setNextAnswer(MessageBox::Answer::Ok);
  update->trigger();
  EXPECT_EQ(MessageBox::LastText(), "当前目录找不到升级程序文件，请检查");
  EXPECT_TRUE(fixture.launcher.started.empty());

  fixture.stores.Dir().Write("update", "#!/bin/sh\n");
  update->trigger();
  EXPECT_EQ(fixture.launcher.started, std::vector<std::string>{window.State().appDir + "update"});
}

}  // namespace
}  // namespace qorvane::ui::test
