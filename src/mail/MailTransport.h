#pragma once

// How a filled mail reaches a server. The one send a single mail and a mail merge share is
// SendOneMail (MailSending.h); the transport behind it can be replaced in tests.

#include <string>

#include "mail/MailAccount.h"
#include "mail/MailMessage.h"

namespace qorvane::mail {

enum class SendResult {
  Sent,
  NotSent,       // stopped before connecting: no server, a missing attachment, a bad address
  NotConnected,  // the server could not be reached, or TLS could not be set up
  Refused,       // the server refused the login, the sender, a recipient or the message
};

struct SendOutcome {
  SendResult result = SendResult::NotSent;
  // Why it was not sent, as the server or the check said it; empty when sent.
  std::string reason;
};

class MailTransport {
 public:
  virtual ~MailTransport() = default;
  // Connects, logs in, sends the message and disconnects. Safe to call from any thread.
  virtual SendOutcome Send(const MailAccount& account, const MailMessage& message) = 0;
  // Connects and logs in as a send would, then disconnects; Sent when that worked.
  virtual SendOutcome TestConnection(const MailAccount& account) = 0;
};

}  // namespace qorvane::mail
