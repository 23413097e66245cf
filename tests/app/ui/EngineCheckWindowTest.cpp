// "检查引擎" of the engine lists' pop-up menu against the demo site on loopback: the check runs
// off the window's thread and its window marks the fields that dropped since the last check.

#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "app/ui/MainWindowFixture.h"
#include "support/DemoServer.h"
#include "tools/demo/DemoSite.h"

namespace qorvane::ui::test {
namespace {

constexpr int kWaitMs = 20000;

struct FieldRow {
  QString caption, filled, sampled, before;
};

TEST(EngineCheckWindow, ThePopUpCommandChecksTheSelectedEngineAndMarksTheFieldsThatDropped) {
  qorvane::test::DemoServer server;
  MainWindowFixture fixture;
  store::Stores& stores = fixture.stores.Stores();
  server.PointEnginesHere(stores);
  // Last time every sampled page had a telephone; now the template finds none.
  stores.ExecSQL(store::StoreId::Engine,
                 "insert into enginecheck(engineid, checkdate, pagecount, listlinks, sampled, "
                 "fills) values(9001, '2026-01-01 08:00:00', 4, '3,3', 6, 'name=6,tel=6')");
  stores.ExecSQL(store::StoreId::Engine, "update engine set ComTel = 'Tel:(\\d+)' where id = 9001");
  fixture.Open();
  ASSERT_TRUE(fixture.SelectCategory(demo::DemoCategory().id));
  fixture.SelectEngineRow(0);
  QAction* check = fixture.Action("actCheckEngine");
  ASSERT_NE(check, nullptr);
  EXPECT_TRUE(fixture.Find<QMenu>("pmEngine")->actions().contains(check));

  std::vector<FieldRow> rows;
  QString pages;
  QString dropped;
  bool checkedOffTheWindowThread = false;
  // The first list page is held back, so the window is up and answering while its check still
  // fetches.
  server.Hold("/gb/list_1.htm");
  OnNextDialog([&](QDialog& dialog) {
    auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("grdFields"));
    QTRY_VERIFY_WITH_TIMEOUT(server.Requested("/gb/list_1.htm"), kWaitMs);
    checkedOffTheWindowThread = table->rowCount() == 0;
    server.Release();
    QTRY_VERIFY_WITH_TIMEOUT(table->rowCount() > 0, kWaitMs);
    for (int row = 0; row < table->rowCount(); ++row) {
      rows.push_back({table->item(row, 0)->text(), table->item(row, 1)->text(),
                      table->item(row, 2)->text(), table->item(row, 3)->text()});
    }
    pages = dialog.findChild<QPlainTextEdit*>(QStringLiteral("mmoPages"))->toPlainText();
    dropped = dialog.findChild<QLabel*>(QStringLiteral("lblDropped"))->text();
    dialog.findChild<QPushButton*>(QStringLiteral("btnClose"))->click();
  });
  check->trigger();

  EXPECT_TRUE(checkedOffTheWindowThread);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0].caption, QStringLiteral("公司名称"));
  EXPECT_EQ(rows[0].filled, QStringLiteral("6"));
  EXPECT_EQ(rows[0].sampled, QStringLiteral("6"));
  EXPECT_EQ(rows[0].before, QStringLiteral("6/6"));
  const auto tel = std::find_if(rows.begin(), rows.end(),
                                [](const FieldRow& row) { return row.caption == "电话"; });
  ASSERT_NE(tel, rows.end());
  EXPECT_EQ(tel->filled, QStringLiteral("0"));
  EXPECT_EQ(tel->before, QStringLiteral("6/6  下降"));
  EXPECT_EQ(dropped, QStringLiteral("下降的字段：电话"));
  const QString root = QString::fromStdString(demo::DemoSiteRoot(server.Port()));
  EXPECT_TRUE(
      pages.contains(QStringLiteral("列表页面 1：%1/gb/list_1.htm  链接 3（上次 3）").arg(root)))
      << pages.toStdString();
  EXPECT_TRUE(pages.contains(QStringLiteral("页面数量：4（引擎设置）"))) << pages.toStdString();
  // The new result replaced the old one.
  EXPECT_EQ(fixture.Count(store::StoreId::Engine,
                          "select count(*) from enginecheck where engineid = 9001 and "
                          "fills like '%tel=0%'"),
            1);
}

}  // namespace
}  // namespace qorvane::ui::test
