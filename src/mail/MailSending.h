#pragma once

// Sending one filled mail with a given account: what a single mail from a record and a mail
// merge share. The checks that need no server come first, so a mail that cannot go never
// opens a connection.

#include <string>

#include "mail/MailAccount.h"
#include "mail/MailMessage.h"
#include "mail/MailTransport.h"

namespace qorvane::mail {

// The reason given when the chosen account has no server (the system mailbox of an
// installation that names none).
inline constexpr const char* kNoSystemMailbox =
    "本软件没有设置系统自带的邮箱账号，请在邮箱设置中选择使用自己设置的邮箱账号。";
inline constexpr const char* kNoOwnServer = "请先在邮箱设置中填写邮箱服务器。";

// "附件" + path + "不存在，请确认选择正确的邮件附件！"
std::string MissingAttachmentText(const std::string& path);

// True when the path is empty or names an existing regular file.
bool AttachmentIsThere(const std::string& path);

SendOutcome SendOneMail(MailTransport& transport, AccountKind kind, const MailAccount& account,
                        const MailMessage& message);

}  // namespace qorvane::mail
