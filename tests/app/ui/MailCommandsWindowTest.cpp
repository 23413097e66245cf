// The main window's mail commands: "发送邮件" of the detail panel and of the settings menu
// open the send dialog filled from the template for the shown record, or say the record has
// no address; the menu opens the template and the account settings.

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <cstdlib>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "app/ui/MainWindowFixture.h"
#include "base/ui/MessageBox.h"
#include "mail/MailTemplate.h"
#include "support/DemoServer.h"
#include "tools/demo/DemoSite.h"

namespace qorvane::ui::test {
namespace {

using qorvane::test::DemoServer;

class MailCommandsWindow : public ::testing::Test {
 protected:
  // The variable is set in the constructor body, after the members are built but before SetUp
  // opens the window. It is removed in the destructor so it does not carry over into later tests.
  MailCommandsWindow() { ::setenv("QORVANE_SECRET_STORE", "file", 1); }
  ~MailCommandsWindow() override { ::unsetenv("QORVANE_SECRET_STORE"); }

  void SetUp() override {
    MessageBox::ClearLastText();
    // The engines are pointed at the demo server before Open, while the stores may still be
    // changed.
    server_.PointEnginesHere(fixture_.stores.Stores());
    window_ = &fixture_.Open();
    ASSERT_TRUE(fixture_.SelectCategory(demo::DemoCategory().id));
    const int engineId = window_->State().categoryEngines.Rows()[0].engine.ID;
    // Two records of the same company. The first has an address padded with spaces, which the
    // dialog shows trimmed. The second is blank apart from spaces, which counts as having no
    // address.
    for (const char* email : {" buyer@client.test ", "   "}) {
      fixture_.stores.Stores().Exec(
          store::StoreId::Company,
          "insert into cominfo(name, lxr, email, engineid, loaddate) values(?, ?, ?, ?, ?)",
          {"喆堃贸易", "王珅", std::string(email), engineId, "2026-01-01 08:00:00"});
    }
    // The uppercase placeholders COMPANY_NAME and LINKNAME are filled in from the record. The
    // lowercase company_name stays as written, as the expected body shows.
    mail::SaveMailTemplate(fixture_.stores.Stores(),
                           {"您好，COMPANY_NAME", "LINKNAME先生：\ncompany_name 合作"});
    fixture_.SelectEngineRow(0);
  }

  // In customer management, where the detail panel follows the result list.
  void ShowRecord(int row) {
    // Switches to customer management. Setting the current index in the result list then loads
    // that record into the detail panel.
    fixture_.Action("dxViewGL")->trigger();
    auto* results = fixture_.Find<QTableView>("lsvResult");
    results->setCurrentIndex(results->model()->index(row, 1));
  }

  DemoServer server_;
  MainWindowFixture fixture_;
  MainWindow* window_ = nullptr;
};

TEST_F(MailCommandsWindow, TheShownRecordGetsTheFilledTemplate) {
  ShowRecord(0);
  auto* button = fixture_.Find<QPushButton>("btnEmail");
  ASSERT_TRUE(button->isEnabled());
  // Both entry points, the panel's button and the menu action, must open the same filled dialog,
  // so each gets the same checks.
  for (const auto& start : std::vector<std::function<void()>>{
           [&] { button->click(); }, [&] { fixture_.Action("actSendMail")->trigger(); }}) {
    std::map<std::string, QString> fields;
    // The fields are read inside the callback because the dialog is modal and gone once start()
    // returns. Rejecting it closes the dialog without sending anything.
    OnNextDialog([&](QDialog& dialog) {
      fields["caption"] = dialog.windowTitle();
      for (const char* name : {"edtSJR", "edtSJRName", "edtTitle", "edtFile"}) {
        fields[name] = dialog.findChild<QLineEdit*>(QString::fromLatin1(name))->text();
      }
      fields["body"] =
          dialog.findChild<QPlainTextEdit*>(QStringLiteral("sMailInfo"))->toPlainText();
      dialog.reject();
    });
    start();
    EXPECT_EQ(fields["caption"], QStringLiteral("发送邮件"));
    EXPECT_EQ(fields["edtSJR"], QStringLiteral("buyer@client.test"));
    EXPECT_EQ(fields["edtSJRName"], QStringLiteral("王珅"));
    EXPECT_EQ(fields["edtTitle"], QStringLiteral("您好，喆堃贸易"));
    EXPECT_TRUE(fields["edtFile"].isEmpty());
    EXPECT_EQ(fields["body"], QStringLiteral("王珅先生：\ncompany_name 合作"));
  }
}

TEST_F(MailCommandsWindow, ARecordWithABlankAddressIsTold) {
  ShowRecord(1);
  // Confirms that the detail panel shows the second record before its blank address is tried.
  ASSERT_EQ(fixture_.Find<QLineEdit>("edtName")->text(), QStringLiteral("喆堃贸易"));
  MessageBox::setNextAnswer(MessageBox::Answer::Ok);
  fixture_.Find<QPushButton>("btnEmail")->click();
  EXPECT_EQ(MessageBox::LastText(), QStringLiteral("当前公司没有电子邮件信息"));
}

TEST_F(MailCommandsWindow, TheSettingsMenuOpensTheTemplateAndTheAccountSettings) {
  // Each settings entry opens a modal dialog. Its title is recorded and the dialog is rejected, so
  // trigger() returns.
  for (const auto& [action, caption] :
       {std::pair{"actMailTemplate", "邮件模板"}, std::pair{"actMailSettings", "邮件发送设置"}}) {
    QString shown;
    OnNextDialog([&](QDialog& dialog) {
      shown = dialog.windowTitle();
      dialog.reject();
    });
    fixture_.Action(action)->trigger();
    EXPECT_EQ(shown, QString::fromUtf8(caption)) << action;
  }
}

}  // namespace
}  // namespace qorvane::ui::test
