#pragma once

// A real SMTP server on a free loopback port for tests: the system's aiosmtpd run by
// smtp_peer.py in a child process, logging in one user by AUTH LOGIN or PLAIN, plain, with
// STARTTLS or with TLS from the first byte (a self-signed certificate made at start). What
// it receives is kept in its folder, decoded by Python's mail parser.

#include <memory>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace qorvane::test {

enum class SmtpPeerMode { Plain, StartTls, Tls };

// One message as the server received it.
struct ReceivedMail {
  std::string envelopeFrom;
  std::vector<std::string> envelopeTo;
  std::string from;  // the headers, decoded
  std::string to;
  std::string subject;
  std::string priority;    // X-Priority
  std::string importance;  // Importance
  std::string body;
  std::string bodyCharset;
  std::string attachmentName;  // empty when none came
  std::string attachment;      // its bytes
  std::string raw;             // the message as sent
};

class SmtpPeer {
 public:
  static constexpr const char* kUser = "sales@peer.test";
  static constexpr const char* kPassword = "Pw-9x!secret";

  // Starts the server and waits until it listens; throws std::runtime_error when it cannot.
  explicit SmtpPeer(SmtpPeerMode mode = SmtpPeerMode::Plain);

  int Port() const { return port_; }
  // The server's certificate (PEM), for the TLS modes.
  std::string CertificateFile() const { return dir_.File("cert.pem"); }

  // The messages received so far, in order.
  std::vector<ReceivedMail> Mails() const;
  // The events logged so far: "open", "close", "auth LOGIN ok", ...
  std::vector<std::string> Events() const;
  // Waits until every connection opened has closed again; false when one stays open.
  bool AllConnectionsClosed() const;

 private:
  TempDir dir_;
  std::unique_ptr<ChildProcess> process_;
  int port_ = 0;
};

// A loopback port nothing listens on: a connection there is refused.
int ClosedLoopbackPort();

}  // namespace qorvane::test
