#pragma once

// Sending one filled mail with a given account: what a single mail from a record and a mail
// merge share. The checks that need no server come first, so a mail that cannot go never
// opens a connection.

#include <string>

#include "mail/MailAccount.h"
#include "mail/MailMessage.h"
#include "mail/MailTexts.h"
#include "mail/MailTransport.h"

namespace qorvane::mail {

// True when the path is empty or names an existing regular file.
bool AttachmentIsThere(const std::string& path);

SendOutcome SendOneMail(MailTransport& transport, AccountKind kind, const MailAccount& account,
                        const MailMessage& message);

}  // namespace qorvane::mail
