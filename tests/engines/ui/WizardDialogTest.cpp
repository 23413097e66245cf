// The template wizard's window on the offscreen platform: a run over a listing on loopback
// off the window's thread, its log, and what "确定(&C)" hands to the engine editor.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>

#include "base/Cp936.h"
#include "base/ui/MessageBox.h"
#include "engines/authoring/EngineDraft.h"
#include "engines/ui/NextPageAddressDialog.h"
#include "engines/ui/WizardDialog.h"
#include "store/Engine.h"
#include "support/HttpServer.h"
#include "support/StoreFixture.h"
#include "support/WideDemoListing.h"

namespace qorvane::ui {
namespace {

constexpr int kWaitMs = 20000;

harvest::FetchOptions LoopbackOptions() {
  harvest::FetchOptions options;
  options.timeoutSeconds = 10;
  return options;
}

class WizardDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBox::ClearLastText();
    dialog_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog_));
  }

  template <typename T>
  T* Child(const char* name) {
    auto* child = dialog_.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  QString Log() { return Child<QPlainTextEdit>("mmoResult")->toPlainText(); }

  // Starts a run and waits until "浏览" can be pressed again.
  void Browse(const std::string& address) {
    Child<QLineEdit>("edtUrl")->setText(QString::fromStdString(address));
    QTest::mouseClick(Child<QPushButton>("btnBrowser"), Qt::LeftButton);
  }
  bool RunEnded() {
    return QTest::qWaitFor([this] { return Child<QPushButton>("btnBrowser")->isEnabled(); },
                           kWaitMs);
  }

  test::WideDemoListing site_;
  test::StoreFixture fixture_;
  WizardDialog dialog_{fixture_.Stores(), LoopbackOptions(), nullptr};
};

TEST_F(WizardDialogTest, ARunFillsTheLogAndConfirmHandsItsTemplatesOver) {
  EXPECT_EQ(dialog_.windowTitle(), "添加引擎向导");
  EXPECT_FALSE(Child<QCheckBox>("CheckBox1")->isChecked());
  EXPECT_EQ(Child<QCheckBox>("CheckBox2")->text(), "启用Referer支持");
  EXPECT_FALSE(Child<QProgressBar>("pro")->isVisible());

  Browse(site_.ListPageUrl(1));
  // The run is off the window's thread: the window answers while it goes, one run at a time.
  EXPECT_FALSE(Child<QPushButton>("btnBrowser")->isEnabled());
  EXPECT_TRUE(Child<QProgressBar>("pro")->isVisible());
  QTest::mouseClick(Child<QPushButton>("btnBrowser"), Qt::LeftButton);
  ASSERT_TRUE(RunEnded());
  EXPECT_FALSE(Child<QProgressBar>("pro")->isVisible());

  const QStringList lines = Log().split(QLatin1Char('\n'));
  EXPECT_EQ(lines.count(QStringLiteral("正在下载页面...")), 1) << Log().toStdString();
  EXPECT_TRUE(lines.contains(QStringLiteral("企业列表模板及企业页面模板验证成功!")))
      << Log().toStdString();
  EXPECT_EQ(lines.back(), "模板0匹配成功!");
  // The run reads the site as the page it analysed says; the engine it hands over gets "自动".
  EXPECT_EQ(lines.filter(QStringLiteral("网站编码：GBK")).size(), 1) << Log().toStdString();

  QTest::mouseClick(Child<QPushButton>("btnCancel"), Qt::LeftButton);
  EXPECT_EQ(dialog_.result(), QDialog::Accepted);
  const WizardChoice choice = dialog_.Choice();
  EXPECT_EQ(choice.listTemplate, R"(/com/(\d+).htm)");
  EXPECT_EQ(choice.pagePattern, site_.Url("/list_(PAGENUM).htm"));
  EXPECT_EQ(choice.bm, store::kEncodingAuto);
  const std::vector<engines::FieldTemplate> rows =
      engines::LoadFieldTemplateRows(fixture_.Stores());
  ASSERT_EQ(choice.fieldTemplates.size(), rows.size());
  EXPECT_EQ(choice.fieldTemplates[4], R"(电话：</span>(\S+)</li)");
  EXPECT_EQ(choice.fieldTemplates.back(), "");
}

TEST_F(WizardDialogTest, AnEmptyAddressIsRefusedAndALaterRunReplacesOnlyWhatItReaches) {
  MessageBox::setNextAnswer(MessageBox::Answer::Ok);
  Browse("  ");
  EXPECT_EQ(MessageBox::LastText(), "请先输入网址");
  EXPECT_EQ(Log(), "");

  Browse(site_.ListPageUrl(1));
  ASSERT_TRUE(RunEnded());
  // A page without company links ends the next run at the list template, which it replaces;
  // the pattern and the field templates of the first run stay.
  Browse(site_.Url("/missing.htm"));
  ASSERT_TRUE(RunEnded());
  EXPECT_TRUE(Log().endsWith(QStringLiteral("企业页面模板分析失败!"))) << Log().toStdString();
  EXPECT_FALSE(Log().contains(QStringLiteral("验证成功"))) << Log().toStdString();
  const WizardChoice choice = dialog_.Choice();
  EXPECT_EQ(choice.listTemplate, "");
  EXPECT_EQ(choice.pagePattern, site_.Url("/list_(PAGENUM).htm"));
  EXPECT_EQ(choice.fieldTemplates[4], R"(电话：</span>(\S+)</li)");
}

// A list page without a link to its next page: the run asks for that address by hand.
TEST_F(WizardDialogTest, AsksForTheNextPageWhenNoLinkGivesItAndStopsWhenTheWindowCloses) {
  test::HttpServer server;
  std::string listPage = "<ul>";
  for (int id = 1; id <= 4; ++id) {
    listPage += "<li><a href=\"/com/" + std::to_string(id) + ".htm\">长沙第" + std::to_string(id) +
                "有限公司</a></li>";
  }
  server.Route("/gs/list_1.htm", [body = text::Utf8ToCp936(listPage + "</ul>")](const auto&) {
    return test::HttpServer::Response(200, body);
  });
  server.RouteStream("/slow.htm", [](const auto&, test::HttpServer::Connection& c) {
    c.Send("HTTP/1.1 200 OK\r\nContent-Length: 20\r\nConnection: close\r\n\r\n");
    c.Pause(std::chrono::seconds(30));
  });

  bool asked = false;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&asked] {
    if (auto* input = qobject_cast<NextPageAddressDialog*>(QApplication::activeModalWidget())) {
      asked = true;
      input->reject();
    }
  });
  answer.start(20);
  Browse(server.Url("/gs/list_1.htm"));
  ASSERT_TRUE(RunEnded());
  EXPECT_TRUE(asked);
  EXPECT_TRUE(Log().endsWith(QStringLiteral("企业列表模板分析失败!"))) << Log().toStdString();

  Browse(server.Url("/slow.htm"));
  const auto closing = std::chrono::steady_clock::now();
  dialog_.reject();
  EXPECT_LT(std::chrono::steady_clock::now() - closing, std::chrono::seconds(5));
  EXPECT_EQ(dialog_.Choice().pagePattern, "");
}

TEST(NextPageAddressDialogTest, RefusesAnEmptyAddressAndGivesTheTypedOne) {
  MessageBox::ClearLastText();
  NextPageAddressDialog dialog(nullptr);
  EXPECT_EQ(dialog.windowTitle(), "手工输入");
  dialog.show();
  auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("edtPageUrl"));
  auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("btnOk"));
  ASSERT_TRUE(box && ok);
  box->setText(QStringLiteral("   "));
  MessageBox::setNextAnswer(MessageBox::Answer::Ok);
  QTest::mouseClick(ok, Qt::LeftButton);
  EXPECT_EQ(MessageBox::LastText(), "网址不能为空，请重新输入");
  EXPECT_TRUE(dialog.isVisible());

  box->setText(QStringLiteral("http://127.0.0.1/list_2.htm"));
  QTest::mouseClick(ok, Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.Address(), "http://127.0.0.1/list_2.htm");
}

}  // namespace
}  // namespace qorvane::ui
