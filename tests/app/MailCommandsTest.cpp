// The headless mail commands: the account set up with the password from standard input
// (never on a command line, never in the store in clear), and a record's mail sent to a
// loopback SMTP server or shown as a dry run.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/CliRun.h"
#include "mail/MailAccount.h"
#include "mail/PasswordVault.h"
#include "store/Settings.h"
#include "store/StoreFile.h"
#include "support/ChildProcess.h"
#include "support/SmtpPeer.h"
#include "support/StoreFixture.h"

namespace qorvane::app {
namespace {

using test::SmtpPeer;

// The record name used by StoreRecord; the subject and body checks look for it verbatim.
constexpr const char* kCompany = "喆堃珅贸易有限公司";

// Checks that the file exists first, so an absent file reads as an empty string. This covers a
// store with no -wal file and /proc entries that are not there yet.
std::string FileOrEmpty(const std::string& path) {
  return std::filesystem::exists(path) ? store::ReadWholeFile(path) : std::string();
}

// Polls every 5 ms for at most 60 seconds and returns either way. Callers then assert the state
// themselves, so a timeout shows up as a failed check rather than a hang.
void WaitUntil(const std::function<bool()>& condition) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!condition() && std::chrono::steady_clock::now() < limit) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

class MailCommands : public ::testing::Test {
 protected:
  // The environment variable is set for the whole test and removed in the destructor. Child
  // processes are also given it in their own environment list.
  MailCommands() { ::setenv("QORVANE_SECRET_STORE", "file", 1); }
  ~MailCommands() override { ::unsetenv("QORVANE_SECRET_STORE"); }

  std::int64_t StoreRecord(const std::string& email) {
    // The email is stored exactly as given, spaces included, under engine 1 with a fixed contact
    // name; the new row id is returned.
    fixture.Stores().Exec(store::StoreId::Company,
                          "insert into cominfo (name, lxr, email, engineid) values (?, ?, ?, 1)",
                          {kCompany, "王珅", email});
    return fixture.Stores().Db(store::StoreId::Company).LastInsertId();
  }

  // The own account pointed at the peer, saved as the settings dialog saves it.
  void UseAccountOf(const SmtpPeer& peer) {
    mail::MailAccount account;
    // Plain SMTP to the loopback peer with no TLS, using the peer's own user and password. The
    // vault is made over the AppDir with SecretServiceUse::Never, the same way the later read-back
    // makes it.
    account.host = "127.0.0.1";
    account.port = peer.Port();
    account.security = mail::MailSecurity::None;
    account.user = SmtpPeer::kUser;
    account.password = SmtpPeer::kPassword;
    const mail::PasswordVault vault(fixture.AppDir(), mail::SecretServiceUse::Never);
    mail::SaveOwnAccount(fixture.Stores(), vault, account, mail::AccountKind::Own);
  }

  std::string CompanyStoreBytes() const {
    const std::string store = fixture.AppDir() + std::string(store::kCompanyStoreFile);
    // The -wal file is read as well, so a password still sitting in the write-ahead log would also
    // be found.
    return FileOrEmpty(store) + FileOrEmpty(store + "-wal");
  }

  test::StoreFixture fixture;
};

TEST_F(MailCommands, ThePasswordComesOnStandardInputAndIsNowhereInClear) {
  const std::string fifo = fixture.Dir().File("password-in");
  // The child's standard input is this FIFO. The child blocks reading the password until the test
  // opens the write end, which leaves time to read its /proc command line.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fixture.Stores() = store::Stores();  // only the child writes the stores
  test::ChildProcess child(
      QORVANE_CLI_PROGRAM,
      {"mail-settings", "--host", "smtp.example.com", "--port", "587", "--security", "starttls",
       "--user", "me@example.com", "--password-stdin", "--account", "own"},
      {"QORVANE_HOME=" + fixture.AppDir(), "QORVANE_SECRET_STORE=file"},
      fixture.Dir().File("output.txt"), fifo);
  // What ps shows of the running command, once it runs the program and waits for the line.
  // The new program's arguments show a moment after its file does.
  const std::string proc = "/proc/" + std::to_string(child.Pid());
  // The wait needs both the exe link pointing at the CLI program and a non-empty cmdline, so the
  // arguments read are the new program's, not the parent's before exec.
  WaitUntil([&] {
    std::error_code error;
    return std::filesystem::read_symlink(proc + "/exe", error) ==
               std::filesystem::path(QORVANE_CLI_PROGRAM) &&
           !FileOrEmpty(proc + "/cmdline").empty();
  });
  const std::string commandLine = FileOrEmpty(proc + "/cmdline");
  // The command line must show --password-stdin but never the password itself.
  ASSERT_NE(commandLine.find("--password-stdin"), std::string::npos);
  EXPECT_EQ(commandLine.find(SmtpPeer::kPassword), std::string::npos);
  {
    // Opening the write end releases the child. The newline ends the line it reads, and fclose
    // gives it end of input.
    std::FILE* writer = std::fopen(fifo.c_str(), "w");
    ASSERT_NE(writer, nullptr);
    std::fprintf(writer, "%s\n", SmtpPeer::kPassword);
    std::fclose(writer);
  }
  EXPECT_EQ(child.Wait(), 0) << FileOrEmpty(fixture.Dir().File("output.txt"));

  const std::string output = FileOrEmpty(fixture.Dir().File("output.txt"));
  // The printed settings mask the password as "*" and never contain it in clear.
  EXPECT_NE(output.find("password\t*"), std::string::npos) << output;
  EXPECT_EQ(output.find(SmtpPeer::kPassword), std::string::npos);
  // The test reconnects only after the child has exited, so it reads what the child wrote.
  fixture.Connect();
  EXPECT_EQ(CompanyStoreBytes().find(SmtpPeer::kPassword), std::string::npos);
  // The kept setting must be in a form IsProtected accepts, and the clear password comes back only
  // through the vault, together with the port, security and account kind.
  const std::string kept = store::ReadSetting(fixture.Stores(), "yhSMailPass", "");
  EXPECT_TRUE(mail::PasswordVault::IsProtected(kept));
  const mail::PasswordVault vault(fixture.AppDir(), mail::SecretServiceUse::Never);
  const mail::MailAccount account = mail::ReadOwnAccount(fixture.Stores(), {}, vault);
  EXPECT_EQ(account.password, SmtpPeer::kPassword);
  EXPECT_EQ(account.port, 587);
  EXPECT_EQ(account.security, mail::MailSecurity::StartTls);
  EXPECT_EQ(mail::ChosenAccountKind(fixture.Stores()), mail::AccountKind::Own);
}

TEST_F(MailCommands, APasswordOnTheCommandLineIsRefused) {
  // A password given as an argument is refused with status 2 and a pointer to --password-stdin. A
  // port above 65535 is also a status-2 refusal.
  const test::CliRun run = RunCli(fixture, {"mail-settings", "--password", "x"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("--password-stdin"), std::string::npos);
  EXPECT_EQ(RunCli(fixture, {"mail-settings", "--port", "70000"}).status, 2);
}

TEST_F(MailCommands, ARecordsMailArrivesWithItsAttachment) {
  SmtpPeer peer;
  UseAccountOf(peer);
  // The stored address has spaces around it; the envelope must carry it trimmed.
  const std::int64_t id = StoreRecord("  buyer@client.test ");
  fixture.Dir().Write("catalogue.txt", "目录\n");

  const test::CliRun run = RunCli(fixture, {"mail", "--record", std::to_string(id), "--attach",
                                            fixture.Dir().File("catalogue.txt")});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto mails = peer.Mails();
  ASSERT_EQ(mails.size(), 1U);
  EXPECT_EQ(mails[0].envelopeTo, std::vector<std::string>{"buyer@client.test"});
  EXPECT_EQ(mails[0].subject, std::string(kCompany) + "，您好！诚邀合作");  // the shipped one
  EXPECT_NE(mails[0].body.find(std::string(kCompany) + " 王珅"), std::string::npos);
  EXPECT_EQ(mails[0].attachment, "目录\n");
  // Neither stdout nor stderr of a real send may contain the password.
  EXPECT_EQ(run.out.find(SmtpPeer::kPassword), std::string::npos);
  EXPECT_EQ(run.err.find(SmtpPeer::kPassword), std::string::npos);
}

TEST_F(MailCommands, ADryRunShowsTheMessageWithoutThePasswordAndSendsNothing) {
  SmtpPeer peer;
  UseAccountOf(peer);
  const std::int64_t id = StoreRecord("buyer@client.test");
  const test::CliRun run = RunCli(fixture, {"mail", "--record", std::to_string(id), "--dry-run"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The dry run prints the account with a masked password and the built message, including the
  // subject and an X-Priority: 1 header.
  EXPECT_NE(run.out.find("password *"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(std::string("Subject (text): ") + kCompany), std::string::npos);
  EXPECT_NE(run.out.find("X-Priority: 1"), std::string::npos);
  EXPECT_EQ(run.out.find(SmtpPeer::kPassword), std::string::npos);
  // No events at all means the peer saw no connection, not just no mail.
  EXPECT_TRUE(peer.Events().empty());
}

TEST_F(MailCommands, MailsThatCannotGoAreStoppedWithTheirReasonBeforeConnecting) {
  SmtpPeer peer;
  // No account is set up when the first three cases run. So the first case fails on the missing
  // account, the second on an address that is only spaces, and the third on an unknown record id.
  // All of them exit with 1.
  const std::int64_t blank = StoreRecord("   ");
  const std::int64_t good = StoreRecord("buyer@client.test");
  const struct {
    std::vector<std::string> args;
    std::string reason;
  } cases[] = {
      {{"mail", "--record", std::to_string(good)}, "没有设置系统自带的邮箱账号"},
      {{"mail", "--record", std::to_string(blank)}, "当前公司没有电子邮件信息"},
      {{"mail", "--record", "999999"}, "no record 999999"},
  };
  for (const auto& c : cases) {
    const test::CliRun run = RunCli(fixture, c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
  }
  UseAccountOf(peer);
  const test::CliRun missing =
      RunCli(fixture, {"mail", "--record", std::to_string(good), "--attach", "/nonexistent/a.doc"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("附件/nonexistent/a.doc不存在"), std::string::npos);
  EXPECT_TRUE(peer.Events().empty());
}

TEST_F(MailCommands, AMergeKilledInTheMiddleResumesAndMailsNobodyTwice) {
  SmtpPeer peer;
  UseAccountOf(peer);
  for (const char* email : {"m0@client.test", "m1@client.test", "m2@client.test"}) {
    // Each new record is moved into folder 5, so the merge source holds three records.
    fixture.Stores().Exec(store::StoreId::Company, "update cominfo set favid=5 where id=?",
                          {StoreRecord(email)});
  }
  fixture.Stores() = store::Stores();  // only the programs write the stores
  {
    // An hour's pause: the first mail goes, then the program waits and is killed.
    test::ChildProcess child(QORVANE_CLI_PROGRAM,
                             {"mail-merge", "--folder", "5", "--pause", "3600"},
                             {"QORVANE_HOME=" + fixture.AppDir(), "QORVANE_SECRET_STORE=file"},
                             fixture.Dir().File("output.txt"));
    // Once the first mail arrives, exactly one must be there, because the hour-long pause holds
    // back the other two until the kill.
    WaitUntil([&] { return !peer.Mails().empty(); });
    ASSERT_EQ(peer.Mails().size(), 1U);
    child.Kill();
  }
  const test::CliRun resumed = RunCli(fixture, {"mail-merge", "--folder", "5", "--pause", "0"});
  EXPECT_EQ(resumed.status, 0) << resumed.err;
  // m0 is listed sent, or skipped as interrupted when the kill came before its row was
  // finished; either way every address got exactly one mail.
  EXPECT_NE(resumed.out.find("2\tm1@client.test\t已发送"), std::string::npos) << resumed.out;
  std::vector<std::string> recipients;
  for (const test::ReceivedMail& mail : peer.Mails()) {
    recipients.insert(recipients.end(), mail.envelopeTo.begin(), mail.envelopeTo.end());
  }
  std::sort(recipients.begin(), recipients.end());
  EXPECT_EQ(recipients,
            (std::vector<std::string>{"m0@client.test", "m1@client.test", "m2@client.test"}));
}

TEST_F(MailCommands, AMergeDryRunShowsWhoWouldBeMailedAndWhoSkipped) {
  SmtpPeer peer;
  UseAccountOf(peer);
  const std::int64_t good = StoreRecord("buyer@client.test");
  const std::int64_t blocked = StoreRecord("boss@blocked.test");
  // The entry is given with an "@" and capital letters, and the list shows it stored as the
  // lower-case domain alone.
  EXPECT_EQ(RunCli(fixture, {"mail-block", "add", "@Blocked.test"}).status, 0);
  EXPECT_EQ(RunCli(fixture, {"mail-block"}).out, "blocked.test\n");

  const test::CliRun dryRun = RunCli(fixture, {"mail-merge", "--engine", "1", "--dry-run"});
  EXPECT_EQ(dryRun.status, 0) << dryRun.err;
  // Each dry-run line is the record id, the address and the verdict: the good record would be
  // sent, and the blocked one is skipped because it is on the block list.
  EXPECT_NE(dryRun.out.find(std::to_string(good) + "\tbuyer@client.test\t发送："),
            std::string::npos)
      << dryRun.out;
  EXPECT_NE(dryRun.out.find(std::to_string(blocked) + "\tboss@blocked.test\t跳过：在不联系名单中"),
            std::string::npos)
      << dryRun.out;
  EXPECT_TRUE(peer.Events().empty());
}

TEST_F(MailCommands, WrongMergeArgumentsAreRefusedWithTheirReason) {
  const struct {
    std::vector<std::string> args;
    std::string reason;
  } cases[] = {
      {{"mail-merge"}, "give one source"},
      {{"mail-merge", "--folder", "5", "--engine", "1"}, "give one source"},
      {{"mail-merge", "--folder", "5", "--pause", "-1"}, "--pause takes seconds"},
      {{"mail-merge", "--folder", "5", "--page", "2"}, "takes no --page"},
      {{"mail-block", "add", "nonsense"}, "not an e-mail address or domain"},
      {{"mail-block", "drop", "a@b.test"}, "give add or remove"},
  };
  for (const auto& c : cases) {
    const test::CliRun run = RunCli(fixture, c.args);
    // Every one of these is a status-2 refusal; the last argument labels the failing case.
    EXPECT_EQ(run.status, 2) << c.args.back();
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace qorvane::app
