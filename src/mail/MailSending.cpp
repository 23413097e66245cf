/*
 * Sends one filled mail with the chosen account; a missing server or a missing attachment returns
 * NotSent before the transport is reached.
 */
#include "mail/MailSending.h"

#include <sys/stat.h>

namespace qorvane::mail {

bool AttachmentIsThere(const std::string& path) {
  struct stat info {};
  // stat follows symbolic links, so a link to a regular file also counts as there.
  return path.empty() || (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode));
}

SendOutcome SendOneMail(MailTransport& transport, AccountKind kind, const MailAccount& account,
                        const MailMessage& message) {
  if (!HasServer(account)) {
    return {SendResult::NotSent, kind == AccountKind::System ? kNoSystemMailbox : kNoOwnServer};
  }
  if (!AttachmentIsThere(message.attachmentPath)) {
    return {SendResult::NotSent, MissingAttachmentText(message.attachmentPath)};
  }
  return transport.Send(account, message);
}

}  // namespace qorvane::mail
