#pragma once

// What the mail windows read and send with: the stores with the account settings and the
// template, the installation's system mailbox, the password vault and the transport.

#include "mail/MailAccount.h"
#include "mail/MailTransport.h"
#include "mail/PasswordVault.h"
#include "store/InstallConfig.h"
#include "store/Stores.h"

namespace qorvane::ui {

struct MailSetup {
  const store::Stores& stores;
  const store::InstallConfig& config;
  const mail::PasswordVault& vault;
  // Must be safe to call from another thread: the windows connect on a worker thread.
  mail::MailTransport& transport;
};

}  // namespace qorvane::ui
