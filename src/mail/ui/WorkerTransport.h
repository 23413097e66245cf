#pragma once

// A mail transport whose connections run on a worker thread while the calling window's
// events are served in a local event loop: the window stays responsive during a send or a
// connection test. The caller keeps the window from closing meanwhile.

#include "mail/MailTransport.h"

namespace qorvane::ui {

class WorkerTransport : public mail::MailTransport {
 public:
  // real must be safe to call from another thread.
  explicit WorkerTransport(mail::MailTransport& real) : real_(real) {}

  mail::SendOutcome Send(const mail::MailAccount& account,
                         const mail::MailMessage& message) override;
  mail::SendOutcome TestConnection(const mail::MailAccount& account) override;

 private:
  mail::MailTransport& real_;
};

}  // namespace qorvane::ui
