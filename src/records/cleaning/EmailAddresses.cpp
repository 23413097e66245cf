// NormaliseEmail of ContactNormalisers.h.

#include <algorithm>
#include <vector>

#include "base/Strings.h"
#include "records/cleaning/ContactNormalisers.h"
#include "records/cleaning/FullWidthText.h"

namespace qorvane::records {
namespace {

bool IsAddressChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '%' ||
         c == '+' || c == '-' || c == '@';
}

// Written-out "@" and "." as pages spell them to keep harvesters away (after lower-casing).
std::string SpellOut(std::string text) {
  for (const char* at : {"(at)", "[at]", "{at}", "<at>", " at "}) {
    text = text::ReplaceAll(text, at, "@");
  }
  for (const char* dot : {"(dot)", "[dot]", "{dot}", "<dot>", " dot "}) {
    text = text::ReplaceAll(text, dot, ".");
  }
  if (text.find('@') == std::string::npos) {
    std::replace(text.begin(), text.end(), '#', '@');
  }
  while (text.find(" @") != std::string::npos || text.find("@ ") != std::string::npos) {
    text = text::ReplaceAll(text::ReplaceAll(text, " @", "@"), "@ ", "@");
  }
  return text;
}

bool IsAddress(std::string_view address) {
  const std::size_t at = address.find('@');
  if (at == 0 || at == std::string_view::npos ||
      address.find('@', at + 1) != std::string_view::npos) {
    return false;
  }
  const std::string_view domain = address.substr(at + 1);
  const std::size_t dot = domain.find('.');
  return dot != std::string_view::npos && dot > 0 && domain.back() != '.' &&
         domain.find("..") == std::string_view::npos;
}

}  // namespace

std::string NormaliseEmail(std::string_view value) {
  const std::string text =
      SpellOut(text::ReplaceAll(text::ToLowerAscii(FoldFullWidth(value)), "mailto:", ""));
  // Every character that cannot be part of an address parts two of them; the pieces without
  // an "@" are labels and are dropped.
  std::vector<std::string> addresses;
  std::string piece;
  const auto takePiece = [&addresses, &piece] {
    while (!piece.empty() && piece.back() == '.') {
      piece.pop_back();  // the full stop of a sentence
    }
    if (piece.find('@') != std::string::npos &&
        std::find(addresses.begin(), addresses.end(), piece) == addresses.end()) {
      addresses.push_back(piece);
    }
    piece.clear();
  };
  for (const char c : text) {
    if (IsAddressChar(c)) {
      piece += c;
    } else {
      takePiece();
    }
  }
  takePiece();
  if (addresses.empty() || !std::all_of(addresses.begin(), addresses.end(), IsAddress)) {
    return std::string(value);
  }
  return text::Join(addresses, "^");
}

}  // namespace qorvane::records
