/*
 * Reads and writes the two sending accounts. The own account comes from settings, with its
 * password kept in the form PasswordVault::Protect produces and turned back by Reveal. The system
 * account comes from the install configuration. Both parse the port through PortOf and fall back
 * to StartTls when the security text is unknown. AccountOfKind picks one of the two, and
 * SaveOwnAccount writes the same setting keys that ReadOwnAccount reads.
 */
#include "mail/MailAccount.h"

#include <algorithm>

#include "store/SettingKeys.h"
#include "store/Settings.h"

namespace qorvane::mail {
namespace {

// Each key is bound once, as a constant reference, to its known setting; Read uses its name and
// fallback.
constexpr const store::SettingKey& kType = store::KnownSetting("yhSMailType");
constexpr const store::SettingKey& kHost = store::KnownSetting("yhSMailHost");
constexpr const store::SettingKey& kUser = store::KnownSetting("yhSMailUser");
constexpr const store::SettingKey& kPassword = store::KnownSetting("yhSMailPass");
constexpr const store::SettingKey& kPort = store::KnownSetting("yhSMailPort");
constexpr const store::SettingKey& kSecurity = store::KnownSetting("yhSMailSecurity");

std::string Read(const store::Stores& stores, const store::SettingKey& key) {
  // A key without a fallback reads as an empty text when the setting is missing.
  return store::ReadSetting(stores, key.name, key.fallback.value_or(""));
}

int PortOf(std::string_view text) {
  // A non-number reads as 25 and out-of-range values are clamped: "0" gives 1 and "70000" gives
  // 65535.
  return std::clamp(store::IntOr(text, 25), 1, 65535);
}

}  // namespace

std::string_view SecurityText(MailSecurity security) {
  switch (security) {
    case MailSecurity::None:
      return "none";
    case MailSecurity::StartTls:
      return "starttls";
    case MailSecurity::Tls:
      return "tls";
  }
  // Reached only by a value outside the three enumerators.
  return "starttls";
}

std::optional<MailSecurity> ParseSecurity(std::string_view text) {
  // ParseSecurity is the exact, case-sensitive inverse of SecurityText, so "TLS" or " tls" gives
  // nullopt.
  for (const MailSecurity security :
       {MailSecurity::None, MailSecurity::StartTls, MailSecurity::Tls}) {
    if (text == SecurityText(security)) {
      return security;
    }
  }
  return std::nullopt;
}

AccountKind ChosenAccountKind(const store::Stores& stores) {
  // The comparison is exact: only the text "0" selects the system mailbox, and "1", " 0" or any
  // other text selects the own account.
  return Read(stores, kType) == "0" ? AccountKind::System : AccountKind::Own;
}

MailAccount ReadOwnAccount(const store::Stores& stores, const store::InstallConfig& config,
                           const PasswordVault& vault) {
  MailAccount account;
  account.host = Read(stores, kHost);
  account.port = PortOf(Read(stores, kPort));
  account.security = ParseSecurity(Read(stores, kSecurity)).value_or(MailSecurity::StartTls);
  account.user = Read(stores, kUser);
  // The setting holds the protected form of the password; Reveal turns it back for the login.
  account.password = vault.Reveal(Read(stores, kPassword));
  // The own account has no separate sender setting, so its login name is used as the sender.
  account.sender = account.user;
  account.caFile = config.mailCaFile;
  return account;
}

MailAccount SystemAccount(const store::InstallConfig& config) {
  MailAccount account;
  account.host = config.systemMailHost;
  account.port = PortOf(config.systemMailPort);
  account.security = ParseSecurity(config.systemMailSecurity).value_or(MailSecurity::StartTls);
  account.user = config.systemMailUser;
  account.password = config.systemMailPassword;
  // An empty configured sender falls back to the login name.
  account.sender =
      config.systemMailSender.empty() ? config.systemMailUser : config.systemMailSender;
  account.caFile = config.mailCaFile;
  return account;
}

MailAccount AccountOfKind(AccountKind kind, const store::Stores& stores,
                          const store::InstallConfig& config, const PasswordVault& vault) {
  return kind == AccountKind::Own ? ReadOwnAccount(stores, config, vault) : SystemAccount(config);
}

void SaveOwnAccount(const store::Stores& stores, const PasswordVault& vault,
                    const MailAccount& account, AccountKind kind) {
  // Only the protected form of the password is written to the settings.
  const std::string keptPassword = vault.Protect(account.password);
  store::WriteSetting(stores, kUser.name, account.user);
  store::WriteSetting(stores, kPassword.name, keptPassword);
  store::WriteSetting(stores, kHost.name, account.host);
  store::WriteSetting(stores, kPort.name, std::to_string(account.port));
  store::WriteSetting(stores, kSecurity.name, SecurityText(account.security));
  // Writes "0" for the system mailbox, the value ChosenAccountKind reads back as System.
  store::WriteSetting(stores, kType.name, kind == AccountKind::System ? "0" : "1");
}

}  // namespace qorvane::mail
