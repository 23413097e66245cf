#include "harvest/fetch/FetchAddress.h"

#include "base/Strings.h"
#include "harvest/address/UrlScheme.h"

namespace qorvane::harvest {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

void AppendEscaped(std::string& out, unsigned char byte) {
  out += '%';
  out += kHexDigits[byte >> 4];
  out += kHexDigits[byte & 0x0F];
}

// Blanks and control bytes are refused on the request line; "%" stays, so an address that is
// escaped already is sent as it is.
std::string Requestable(std::string_view address) {
  std::string out;
  out.reserve(address.size());
  for (const char c : address) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F) {
      AppendEscaped(out, byte);
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::string DropLineBreaks(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  for (const char c : text) {
    if (c != '\r' && c != '\n') {
      kept.push_back(c);
    }
  }
  return kept;
}

std::optional<std::string> FetchableAddress(std::string_view address) {
  const std::string kept = DropLineBreaks(address);
  if (kept.empty() || (HasUrlScheme(kept) && !HasWebScheme(kept))) {
    return std::nullopt;
  }
  const std::string escaped = Requestable(kept);
  return HasWebScheme(kept) ? escaped : "http://" + escaped;
}

bool IsHttpsAddress(std::string_view address) {
  return text::StartsWithIgnoreCase(address, "https://");
}

}  // namespace qorvane::harvest
