#pragma once

// HTML character references in text taken from a page, decoded the way a browser shows them.

#include <string>
#include <string_view>

namespace qorvane::harvest {

// Every character reference decoded in one pass, so "&amp;lt;" gives "&lt;", never "<".
// Numeric ones in decimal or hex, with or without their ";": 0, surrogates and values above
// U+10FFFF give U+FFFD, 0x80-0x9F are read as Windows-1252 the way HTML parsers read them.
// Named ones need their ";", except the legacy names HTML accepts without it, which are
// decoded so only when no letter, digit or "=" follows ("x=1&copy=2" stays). A
// non-breaking space gives a plain space. Anything else, a lone "&" included, stays.
std::string DecodeCharacterReferences(std::string_view text);

}  // namespace qorvane::harvest
