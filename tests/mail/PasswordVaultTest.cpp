// The own account's password at rest: encrypted with the installation's key file when no
// Secret Service is there, never in clear in the company store.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "mail/MailAccount.h"
#include "mail/PasswordVault.h"
#include "store/SettingKeys.h"
#include "store/Settings.h"
#include "support/StoreDump.h"
#include "support/StoreFixture.h"

namespace qorvane::mail {
namespace {

// Mixed ASCII and CJK text, searched for in the store's raw bytes and in every log line.
constexpr const char* kPassword = "Zq8-密码-s3cret";

class PasswordAtRest : public ::testing::Test {
 protected:
  test::StoreFixture fixture;
  std::vector<std::string> log;
  // Never rules out the Secret Service, so the vault must use the key file under AppDir. Every log
  // line goes into log.
  PasswordVault vault{fixture.AppDir(), SecretServiceUse::Never,
                      [this](const std::string& line) { log.push_back(line); }};
};

TEST_F(PasswordAtRest, ThePasswordIsSealedWithAKeyOnlyItsOwnerMayRead) {
  // The sealed text is recognised by IsProtected and contains no trace of the clear password.
  const std::string kept = vault.Protect(kPassword);
  EXPECT_TRUE(PasswordVault::IsProtected(kept));
  EXPECT_EQ(kept.find(kPassword), std::string::npos);
  EXPECT_EQ(vault.Reveal(kept), kPassword);
  // Two seals of the same password differ, because each uses a new nonce.
  EXPECT_NE(vault.Protect(kPassword), kept);  // a new nonce each time

  struct stat info {};
  ASSERT_EQ(::stat((fixture.AppDir() + kMailKeyFile).c_str(), &info), 0);
  // Only the owner's read and write bits may be set on the key file.
  EXPECT_EQ(info.st_mode & 0777U, 0600U);
  // The first log line must name the key file, and no line may carry the password.
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.front().find(kMailKeyFile), std::string::npos);
  for (const std::string& line : log) {
    EXPECT_EQ(line.find(kPassword), std::string::npos);
  }
}

TEST_F(PasswordAtRest, AnotherInstallationsKeyCannotOpenIt) {
  const std::string kept = vault.Protect(kPassword);
  test::StoreFixture other;
  const PasswordVault otherVault(other.AppDir(), SecretServiceUse::Never);
  (void)otherVault.Protect("x");  // makes the other key
  // A vault with a different key yields an empty string, not an exception.
  EXPECT_EQ(otherVault.Reveal(kept), "");

  std::filesystem::remove(fixture.AppDir() + kMailKeyFile);
  log.clear();
  // Once the key file is deleted, Reveal gives an empty string and logs exactly one line.
  EXPECT_EQ(vault.Reveal(kept), "");
  EXPECT_EQ(log.size(), 1U);
}

TEST_F(PasswordAtRest, TheSavedAccountKeepsNoClearPasswordInTheStore) {
  MailAccount account;
  account.host = "smtp.example.com";
  account.port = 587;
  account.user = "me@example.com";
  account.password = kPassword;
  SaveOwnAccount(fixture.Stores(), vault, account, AccountKind::Own);

  // Scans the company store file's bytes, not only the setting, for the clear password.
  EXPECT_EQ(test::CompanyStoreBytes(fixture.AppDir()).find(kPassword), std::string::npos);
  const MailAccount read = ReadOwnAccount(fixture.Stores(), {}, vault);
  EXPECT_EQ(read.password, kPassword);
  EXPECT_EQ(read.port, 587);
  // No sender was set, so the test expects the user to be read back as the sender.
  EXPECT_EQ(read.sender, "me@example.com");
  EXPECT_EQ(ChosenAccountKind(fixture.Stores()), AccountKind::Own);
}

TEST_F(PasswordAtRest, AClearPasswordOfAnOlderStoreIsReadAndProtectedOnTheNextSave) {
  const store::Stores& stores = fixture.Stores();
  // Writes the settings as an older store has them, with yhSMailPass in clear.
  store::WriteSetting(stores, "yhSMailUser", "me@example.com");
  store::WriteSetting(stores, "yhSMailHost", "smtp.example.com");
  store::WriteSetting(stores, "yhSMailPass", kPassword);
  MailAccount account = ReadOwnAccount(stores, {}, vault);
  EXPECT_EQ(account.password, kPassword);
  // No security is stored here, so reading gives StartTls and port 25.
  EXPECT_EQ(account.security, MailSecurity::StartTls);  // the safe default
  EXPECT_EQ(account.port, 25);

  SaveOwnAccount(stores, vault, account, ChosenAccountKind(stores));
  // Saving rewrites yhSMailPass sealed, and it still reads back as the same password.
  EXPECT_TRUE(PasswordVault::IsProtected(store::ReadSetting(stores, "yhSMailPass", "")));
  EXPECT_EQ(ReadOwnAccount(stores, {}, vault).password, kPassword);
}

TEST(MailAccounts, TheSystemMailboxComesFromTheInstallationAndIsChosenByDefault) {
  test::StoreFixture fixture;
  // A fresh store chooses the system account.
  EXPECT_EQ(ChosenAccountKind(fixture.Stores()), AccountKind::System);
  store::InstallConfig config;
  EXPECT_FALSE(HasServer(SystemAccount(config)));
  config.systemMailHost = "mail.example.com";
  config.systemMailUser = "robot";
  config.systemMailSender = "robot@example.com";
  // The config values are strings. The test expects port "465" parsed as 465 and "tls" mapped to
  // Tls.
  config.systemMailPort = "465";
  config.systemMailSecurity = "tls";
  const MailAccount system = SystemAccount(config);
  EXPECT_EQ(system.sender, "robot@example.com");
  EXPECT_EQ(system.port, 465);
  EXPECT_EQ(system.security, MailSecurity::Tls);
}

}  // namespace
}  // namespace qorvane::mail
