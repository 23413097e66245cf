#pragma once

// The two sending accounts: the system mailbox of the installation (qorvane.ini) and the
// user's own account (settings yhSMail*).

#include <optional>
#include <string>
#include <string_view>

#include "mail/PasswordVault.h"
#include "store/InstallConfig.h"
#include "store/Stores.h"

namespace qorvane::mail {

enum class MailSecurity {
  None,      // plain; STARTTLS still taken when the server offers it
  StartTls,  // STARTTLS required before the login
  Tls,       // TLS from the first byte (port 465)
};

std::string_view SecurityText(MailSecurity security);  // "none", "starttls", "tls"
std::optional<MailSecurity> ParseSecurity(std::string_view text);

struct MailAccount {
  std::string host;
  int port = 25;
  MailSecurity security = MailSecurity::StartTls;
  std::string user;
  std::string password;
  std::string sender;  // the address mails come from
  std::string caFile;  // certificates trusted besides the system's; empty: none
};

enum class AccountKind { System, Own };

// yhSMailType: "0" (or none) the system mailbox, anything else the own account.
AccountKind ChosenAccountKind(const store::Stores& stores);

// The own account from the settings; its login name is its sender address.
MailAccount ReadOwnAccount(const store::Stores& stores, const store::InstallConfig& config,
                           const PasswordVault& vault);
MailAccount SystemAccount(const store::InstallConfig& config);
MailAccount AccountOfKind(AccountKind kind, const store::Stores& stores,
                          const store::InstallConfig& config, const PasswordVault& vault);

// Writes host, login name, port, security, the protected password and the account kind.
void SaveOwnAccount(const store::Stores& stores, const PasswordVault& vault,
                    const MailAccount& account, AccountKind kind);

// True when there is a server to connect to.
inline bool HasServer(const MailAccount& account) {
  return !account.host.empty();
}

}  // namespace qorvane::mail
