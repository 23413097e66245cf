#pragma once

// Mail over SMTP with libcurl: its MIME API builds the message (a UTF-8 text part, the
// attachment in base64), AUTH LOGIN or PLAIN logs in, STARTTLS or TLS by the account's
// security. The connection lives for one call only.

#include "base/Clock.h"
#include "mail/MailTransport.h"

namespace qorvane::mail {

// The connection time-out; reads have none beyond the server's own.
inline constexpr long kConnectTimeoutMs = 50000;

class SmtpTransport : public MailTransport {
 public:
  // The clock dates the messages.
  explicit SmtpTransport(const Clock& clock);

  SendOutcome Send(const MailAccount& account, const MailMessage& message) override;
  SendOutcome TestConnection(const MailAccount& account) override;

 private:
  const Clock& clock_;
};

}  // namespace qorvane::mail
