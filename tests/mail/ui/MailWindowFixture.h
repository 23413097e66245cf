#pragma once

// What the mail windows' tests share: real stores in a temporary AppDir, a real SMTP server
// on loopback, the key-file password vault and the real transport.

#include <gtest/gtest.h>

#include <string>

#include "base/Clock.h"
#include "base/ui/MessageBox.h"
#include "mail/SmtpTransport.h"
#include "mail/ui/MailSetup.h"
#include "support/SmtpPeer.h"
#include "support/StoreFixture.h"

namespace qorvane::ui {

class MailWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { MessageBox::ClearLastText(); }

  MailSetup Services() { return {fixture_.Stores(), config_, vault_, transport_}; }

  // The peer's account as the user's own, plain (the peer offers no STARTTLS).
  mail::MailAccount PeerAccount(int port) const {
    mail::MailAccount account;
    account.host = "127.0.0.1";
    account.port = port;
    account.security = mail::MailSecurity::None;
    account.user = test::SmtpPeer::kUser;
    account.password = test::SmtpPeer::kPassword;
    account.sender = account.user;
    return account;
  }
  void SaveOwnAccount(const mail::MailAccount& account) {
    mail::SaveOwnAccount(fixture_.Stores(), vault_, account, mail::AccountKind::Own);
  }

  test::StoreFixture fixture_;
  test::SmtpPeer peer_;
  store::InstallConfig config_;
  mail::PasswordVault vault_{fixture_.AppDir(), mail::SecretServiceUse::Never};
  mail::SmtpTransport transport_{SystemClock::Instance()};
};

}  // namespace qorvane::ui
