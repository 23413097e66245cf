/*
 * Implements the mail and mail-settings commands. mail parses its options, then starts without a
 * lock. It reads the record's contact and fills the template, then gets the chosen account through
 * the password vault. It checks server, addresses and attachment, and then either prints the
 * message or sends it over SMTP. mail-settings prints the own account when no option changes
 * anything; otherwise it runs under the writer lock. ChangeSettings reads the stored account,
 * replaces only the fields given, saves, and prints the result. Errors go to standard error as
 * "qorvane-cli <command>: <text>" with kFailed or kWrongArguments.
 */
#include "app/MailCommands.h"

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>

#include "app/AppState.h"
#include "app/ExitCodes.h"
#include "app/HeadlessStartup.h"
#include "base/Clock.h"
#include "base/Strings.h"
#include "mail/MailAccount.h"
#include "mail/MailAddress.h"
#include "mail/MailSending.h"
#include "mail/MimeHeaders.h"
#include "mail/PasswordVault.h"
#include "mail/RecordContact.h"
#include "mail/SmtpTransport.h"
#include "store/Settings.h"

namespace qorvane::app {
namespace {

// After a successful parse, record is always set; attachment stays empty when --attach is not
// given.
struct MailArgs {
  std::optional<std::int64_t> record;
  std::string attachment;
  bool dryRun = false;
};

// Each optional is set only by its option. ChangesAnything decides between a read-only print and a
// locked write.
struct MailSettingsArgs {
  std::optional<std::string> host;
  std::optional<int> port;
  std::optional<mail::MailSecurity> security;
  std::optional<std::string> user;
  bool passwordFromStdin = false;
  std::optional<mail::AccountKind> kind;

  bool ChangesAnything() const {
    return host || port || security || user || passwordFromStdin || kind;
  }
};

void Fail(const char* command, const std::string& text) {
  std::fprintf(stderr, "qorvane-cli %s: %s\n", command, text.c_str());
}

// The vault works on this AppDir and uses the secret service only when it is running. Its messages
// go to standard error under the command's name.
mail::PasswordVault VaultOf(const AppState& state, const char* command) {
  return {state.appDir, mail::SecretServiceUse::IfRunning,
          [command](const std::string& line) { Fail(command, line); }};
}

// args[0] is the command name, so parsing starts at 1. An option that needs a value matches only
// when another argument follows, so a trailing "--record" is reported as incomplete. A later
// --record replaces an earlier one. Example: {"mail","--record","12","--dry-run"} gives record 12
// with dryRun set.
std::optional<MailArgs> ParseMailArgs(const std::vector<std::string>& args, std::string& error) {
  MailArgs parsed;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--record" && hasValue) {
      parsed.record = text::ParseInteger(args[++i]);
      if (!parsed.record) {
        error = "not a record id: " + args[i];
        return std::nullopt;
      }
    } else if (arg == "--attach" && hasValue) {
      parsed.attachment = args[++i];
    } else if (arg == "--dry-run") {
      parsed.dryRun = true;
    } else {
      error = "unknown or incomplete option: " + arg;
      return std::nullopt;
    }
  }
  // Without a --record there is nothing to send to.
  if (!parsed.record) {
    error = "give the record: --record <id>";
    return std::nullopt;
  }
  return parsed;
}

void PrintDryRun(const mail::MailAccount& account, mail::AccountKind kind,
                 const mail::MailMessage& message) {
  // The account line never prints the password itself, only "*" or "(none)".
  std::printf("account: %s %s:%d %s user %s password %s\n",
              kind == mail::AccountKind::Own ? "own" : "system", account.host.c_str(), account.port,
              std::string(mail::SecurityText(account.security)).c_str(), account.user.c_str(),
              account.password.empty() ? "(none)" : "*");
  // The headers are built for the current time of the system clock.
  for (const std::string& line : mail::HeaderLines(message, SystemClock::Instance().Now())) {
    std::printf("%s\n", line.c_str());
  }
  std::printf("Subject (text): %s\n", message.subject.c_str());
  if (!message.attachmentPath.empty()) {
    std::printf("Attachment: %s\n", message.attachmentPath.c_str());
  }
  std::printf("\n%s\n", message.body.c_str());
}

// Sending only reads the stores, so it starts without the AppDir's lock. The contact and its
// e-mail are checked before any template or account is read.
int SendToRecord(const MailArgs& args) {
  AppState state;
  if (!StartHeadless(state)) {
    return kFailed;
  }
  const std::optional<mail::RecordContact> contact =
      mail::ReadRecordContact(state.stores, *args.record);
  if (!contact) {
    Fail("mail", "no record " + std::to_string(*args.record));
    return kFailed;
  }
  if (contact->email.empty()) {
    Fail("mail", mail::kNoRecordEmail);
    return kFailed;
  }
  const mail::MailTemplate filled =
      mail::TemplateFor(mail::ReadMailTemplate(state.stores), *contact);
  const mail::AccountKind kind = mail::ChosenAccountKind(state.stores);
  const mail::PasswordVault vault = VaultOf(state, "mail");
  const mail::MailAccount account = mail::AccountOfKind(kind, state.stores, state.config, vault);
  mail::MailMessage message;
  message.senderAddress = account.sender;
  message.recipients = contact->email;
  message.recipientName = contact->contactPerson;
  message.subject = filled.subject;
  message.body = filled.body;
  message.attachmentPath = args.attachment;

  // These checks run before the dry-run branch, so --dry-run refuses exactly where a real send
  // would.
  if (!mail::HasServer(account)) {
    Fail("mail", kind == mail::AccountKind::System ? mail::kNoSystemMailbox : mail::kNoOwnServer);
    return kFailed;
  }
  if (!mail::IsMailAddress(message.senderAddress)) {
    Fail("mail", std::string(mail::kBadSender) + ": " + message.senderAddress);
    return kFailed;
  }
  if (!mail::IsMailAddress(message.recipients)) {
    Fail("mail", std::string(mail::kBadRecipient) + ": " + message.recipients);
    return kFailed;
  }
  if (!mail::AttachmentIsThere(message.attachmentPath)) {
    Fail("mail", mail::MissingAttachmentText(message.attachmentPath));
    return kFailed;
  }
  if (args.dryRun) {
    PrintDryRun(account, kind, message);
    return kDone;
  }
  mail::SmtpTransport transport(SystemClock::Instance());
  const mail::SendOutcome outcome = mail::SendOneMail(transport, kind, account, message);
  // Only Sent and NotConnected return here. NotSent and Refused fall through to the common failure
  // text below.
  switch (outcome.result) {
    case mail::SendResult::Sent:
      std::printf("%s %s\n", mail::kSentText, message.recipients.c_str());
      return kDone;
    case mail::SendResult::NotConnected:
      Fail("mail", mail::ConnectFailedText(outcome.reason));
      return kFailed;
    case mail::SendResult::NotSent:
    case mail::SendResult::Refused:
      break;
  }
  // Any carriage return in the reason becomes a space, so the failure prints as one line.
  Fail("mail", text::ReplaceAll(mail::SendFailedText(outcome.reason), "\r", " "));
  return kFailed;
}

std::optional<MailSettingsArgs> ParseSettingsArgs(const std::vector<std::string>& args,
                                                  std::string& error) {
  MailSettingsArgs parsed;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    // Options that take a value are matched only when one follows, as in ParseMailArgs.
    if (arg == "--host" && hasValue) {
      parsed.host = args[++i];
    } else if (arg == "--user" && hasValue) {
      parsed.user = args[++i];
    } else if (arg == "--port" && hasValue) {
      const std::optional<std::int64_t> port = text::ParseInteger(args[++i]);
      // The port must be a number from 1 to 65535. "--port 0" and "--port x" are both refused.
      if (!port || *port < 1 || *port > 65535) {
        error = "--port takes a number from 1 to 65535, not: " + args[i];
        return std::nullopt;
      }
      parsed.port = static_cast<int>(*port);
    } else if (arg == "--security" && hasValue) {
      parsed.security = mail::ParseSecurity(args[++i]);
      if (!parsed.security) {
        error = "--security is none, starttls or tls";
        return std::nullopt;
      }
    } else if (arg == "--account" && hasValue) {
      const std::string& kind = args[++i];
      if (kind != "own" && kind != "system") {
        error = "--account is own or system";
        return std::nullopt;
      }
      parsed.kind = kind == "own" ? mail::AccountKind::Own : mail::AccountKind::System;
    } else if (arg == "--password-stdin") {
      parsed.passwordFromStdin = true;
    } else if (arg == "--password" || arg.starts_with("--password=")) {
      error =
          "a password is never taken from the command line; give it on standard input "
          "with --password-stdin";
      return std::nullopt;
    } else {
      error = "unknown or incomplete option: " + arg;
      return std::nullopt;
    }
  }
  return parsed;
}

void PrintSettings(const AppState& state) {
  const mail::PasswordVault vault = VaultOf(state, "mail-settings");
  const mail::MailAccount own = mail::ReadOwnAccount(state.stores, state.config, vault);
  // The output is tab-separated key and value lines. The fields are the own account's even when
  // the system account is chosen, and the password shows only as "*" or empty.
  std::printf("account\t%s\nhost\t%s\nport\t%d\nsecurity\t%s\nuser\t%s\npassword\t%s\n",
              mail::ChosenAccountKind(state.stores) == mail::AccountKind::Own ? "own" : "system",
              own.host.c_str(), own.port, std::string(mail::SecurityText(own.security)).c_str(),
              own.user.c_str(), own.password.empty() ? "" : "*");
}

int ChangeSettings(AppState& state, const MailSettingsArgs& args) {
  const mail::PasswordVault vault = VaultOf(state, "mail-settings");
  mail::MailAccount account = mail::ReadOwnAccount(state.stores, state.config, vault);
  // Only the first line of standard input is taken, with a trailing '\r' removed. An empty line
  // sets an empty password.
  if (args.passwordFromStdin) {
    std::string line;
    std::getline(std::cin, line);
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    account.password = line;
  } else if (account.password.empty() &&
             !store::ReadSetting(state.stores, "yhSMailPass", "").empty()) {
    Fail("mail-settings",
         "the stored password cannot be opened; give it again with --password-stdin");
    return kFailed;
  }
  // Each field keeps its stored value unless its option was given.
  account.host = args.host.value_or(account.host);
  account.port = args.port.value_or(account.port);
  account.security = args.security.value_or(account.security);
  account.user = args.user.value_or(account.user);
  // This is only a warning; the settings are still saved.
  if (account.security == mail::MailSecurity::None && !account.password.empty()) {
    Fail("mail-settings",
         "note: with security none the login and password go unencrypted to a server that "
         "offers no STARTTLS");
  }
  mail::SaveOwnAccount(state.stores, vault, account,
                       args.kind.value_or(mail::ChosenAccountKind(state.stores)));
  PrintSettings(state);
  return kDone;
}

int RunMailSettings(const std::vector<std::string>& args) {
  std::string error;
  const std::optional<MailSettingsArgs> parsed = ParseSettingsArgs(args, error);
  if (!parsed) {
    Fail("mail-settings", error);
    return kWrongArguments;
  }
  // With nothing to change, the settings are printed without taking the writer lock.
  if (!parsed->ChangesAnything()) {
    AppState state;
    if (!StartHeadless(state)) {
      return kFailed;
    }
    PrintSettings(state);
    return kDone;
  }
  return RunAsWriter("mail-settings",
                     [&parsed](AppState& state) { return ChangeSettings(state, *parsed); });
}

}  // namespace

bool IsMailCommand(const std::string& command) {
  return command == "mail" || command == "mail-settings";
}

// args must hold at least the command name, since args[0] is read unchecked.
int RunMailCommand(const std::vector<std::string>& args) {
  if (args[0] == "mail-settings") {
    return RunMailSettings(args);
  }
  std::string error;
  const std::optional<MailArgs> parsed = ParseMailArgs(args, error);
  if (!parsed) {
    Fail("mail", error);
    return kWrongArguments;
  }
  // An exception from sending is reported and ends in kFailed.
  try {
    return SendToRecord(*parsed);
  } catch (const std::exception& e) {
    Fail("mail", e.what());
    return kFailed;
  }
}

}  // namespace qorvane::app
