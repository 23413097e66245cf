// The window "群发邮件" against a real SMTP server on loopback: a run to its end with its
// results listed.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "base/Clock.h"
#include "mail/DoNotContact.h"
#include "mail/SmtpTransport.h"
#include "mail/ui/MailMergeDialog.h"
#include "support/SmtpPeer.h"
#include "support/StoreFixture.h"

namespace qorvane::ui {
namespace {

using test::SmtpPeer;

class MailMergeWindow : public ::testing::Test {
 protected:
  // Adds three engine-4 records, the middle one under blocked.test. The pause argument and a limit
  // of 60 go into the job.
  mail::MergeJob Job(std::chrono::seconds pause) {
    mail::MergeJob job;
    job.source = "--engine 4";
    for (const char* email : {"a@client.test", "b@blocked.test", "c@client.test"}) {
      fixture_.Stores().Exec(store::StoreId::Company,
                             "insert into cominfo (name, lxr, email, engineid) values "
                             "('公司', '王珅', ?, 4)",
                             {std::string(email)});
      job.recordIds.push_back(fixture_.Stores().Db(store::StoreId::Company).LastInsertId());
    }
    job.mailTemplate = {"COMPANY_NAME", "LINKNAME"};
    job.account.host = "127.0.0.1";
    job.account.port = peer_.Port();
    job.account.security = mail::MailSecurity::None;
    job.account.user = SmtpPeer::kUser;
    job.account.password = SmtpPeer::kPassword;
    job.account.sender = SmtpPeer::kUser;
    job.limits = {pause, 60};
    return job;
  }

  // Returns the text of the item at row and column.
  QString Cell(QTableWidget& table, int row, int column) { return table.item(row, column)->text(); }

  test::StoreFixture fixture_;
  SmtpPeer peer_;
  mail::SmtpTransport transport_{SystemClock::Instance()};
};

TEST_F(MailMergeWindow, ARunListsEveryRecordsResultAndTheTotals) {
  ASSERT_TRUE(mail::AddToDoNotContact(fixture_.Stores(), "blocked.test", SystemClock::Instance()));
  // A zero pause keeps the run from waiting on the real system clock.
  MailMergeDialog dialog(fixture_.Stores(), transport_, Job(std::chrono::seconds(0)), nullptr);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("群发邮件"));
  auto* start = dialog.findChild<QPushButton*>(QStringLiteral("btnStart"));
  // The table is read right after the click, so the test expects the run to have finished by the
  // time the click returns.
  QTest::mouseClick(start, Qt::LeftButton);

  auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("tblResults"));
  // Column 1 holds the address and column 2 the outcome text. The blocked middle record is listed
  // as skipped, with its reason.
  ASSERT_EQ(table->rowCount(), 3);
  EXPECT_EQ(Cell(*table, 0, 2), QStringLiteral("已发送"));
  EXPECT_EQ(Cell(*table, 1, 1), QStringLiteral("b@blocked.test"));
  EXPECT_EQ(Cell(*table, 1, 2), QStringLiteral("已跳过：在不联系名单中"));
  EXPECT_EQ(Cell(*table, 2, 2), QStringLiteral("已发送"));
  EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("lblStatus"))->text(),
            QStringLiteral("群发完成：已发送 2，被拒绝 0，已跳过 1"));
  // After a finished run, Start is expected to be disabled.
  EXPECT_FALSE(start->isEnabled());
  EXPECT_EQ(peer_.Mails().size(), 2U);
}

}  // namespace
}  // namespace qorvane::ui
