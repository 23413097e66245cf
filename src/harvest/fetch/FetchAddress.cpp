#include "harvest/fetch/FetchAddress.h"

#include "base/Cp936.h"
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

// The bytes a site expects for a run of program text beyond ASCII. Text that is no UTF-8 is
// sent as the bytes it is.
std::string SiteBytes(std::string_view run, SiteEncoding encoding) {
  if (encoding == SiteEncoding::Cp936 && text::IsValidUtf8(run)) {
    return text::Utf8ToCp936(run);
  }
  return std::string(run);
}

// Blanks and control bytes are refused on the request line; "%" stays, so an address that is
// escaped already is sent as it is.
std::string Requestable(std::string_view address, SiteEncoding encoding) {
  std::string out;
  out.reserve(address.size());
  std::size_t at = 0;
  while (at < address.size()) {
    const auto byte = static_cast<unsigned char>(address[at]);
    if (byte >= 0x80) {
      std::size_t end = at;
      while (end < address.size() && static_cast<unsigned char>(address[end]) >= 0x80) {
        ++end;
      }
      for (const char c : SiteBytes(address.substr(at, end - at), encoding)) {
        AppendEscaped(out, static_cast<unsigned char>(c));
      }
      at = end;
      continue;
    }
    if (byte <= 0x20 || byte == 0x7F) {
      AppendEscaped(out, byte);
    } else {
      out += static_cast<char>(byte);
    }
    ++at;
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

std::optional<std::string> FetchableAddress(std::string_view address, SiteEncoding encoding) {
  const std::string kept = DropLineBreaks(address);
  if (kept.empty() || HasOtherScheme(kept)) {
    return std::nullopt;
  }
  const std::string escaped = Requestable(kept, encoding);
  return HasWebScheme(kept) ? escaped : "http://" + escaped;
}

bool IsHttpsAddress(std::string_view address) {
  return text::StartsWithIgnoreCase(address, "https://");
}

}  // namespace qorvane::harvest
