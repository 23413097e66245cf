/*
 * Checks and splits mail addresses. IsMailAddress is a loose shape check, IsPlainAddress rejects
 * characters unfit for SMTP commands and headers, and AddressList splits a recipient field.
 */
#include "mail/MailAddress.h"

#include "base/Strings.h"

namespace qorvane::mail {

bool IsMailAddress(std::string_view text) {
  const std::size_t at = text.find('@');
  const std::size_t dot = text.find('.');
  if (at == std::string_view::npos || dot == std::string_view::npos) {
    return false;
  }
  return static_cast<long long>(dot) - static_cast<long long>(at) >= 2;
}

bool IsPlainAddress(std::string_view address) {
  if (address.empty()) {
    return false;
  }
  for (const char c : address) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes up to 0x20 cover the blank and every control character; 0x7f is DEL.
    if (byte <= 0x20 || byte == 0x7f ||
        std::string_view("<>\"',;()[]\\").find(c) != std::string_view::npos) {
      return false;
    }
  }
  return true;
}

std::vector<std::string> AddressList(std::string_view field) {
  std::vector<std::string> addresses;
  for (const std::string& part : text::Split(text::ReplaceAll(field, ";", ","), ",")) {
    const std::string_view trimmed = text::TrimControl(part);
    if (!trimmed.empty()) {
      addresses.emplace_back(trimmed);
    }
  }
  return addresses;
}

}  // namespace qorvane::mail
