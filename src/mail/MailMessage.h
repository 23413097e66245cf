#pragma once

#include <string>

namespace qorvane::mail {

// One mail as the sender fills it; texts are UTF-8.
struct MailMessage {
  std::string senderName;  // display names: empty for the bare address
  std::string senderAddress;
  std::string recipientName;
  std::string recipients;  // one address, or several separated by "," or ";"
  std::string subject;
  std::string body;
  std::string attachmentPath;  // empty: none
};

}  // namespace qorvane::mail
