#pragma once

// Conversions between the program's UTF-8 text and the CP936 bytes used where text leaves or
// enters the program in that code page (engine files, cipher plain text, form-encoding,
// text exports). Lengths that rules count in bytes are CP936 byte counts.

#include <cstddef>
#include <string>
#include <string_view>

namespace qorvane::text {

// CP936 bytes to UTF-8; every invalid or incomplete sequence becomes U+FFFD.
std::string Cp936ToUtf8(std::string_view bytes);

// UTF-8 to CP936 bytes; a character CP936 cannot hold, and every invalid UTF-8 byte,
// becomes "?".
std::string Utf8ToCp936(std::string_view utf8);

// Number of bytes the text takes in CP936 (an unmappable character counts as its "?").
std::size_t Cp936Length(std::string_view utf8);

// The longest prefix of the text whose CP936 form has at most maxBytes bytes; never splits a
// character. A copy, so a temporary argument cannot leave it dangling.
std::string CutToCp936Bytes(std::string_view utf8, std::size_t maxBytes);

// The longest end of the text whose CP936 form has at most maxBytes bytes; never splits a
// character. A view into the text.
std::string_view LastCp936Bytes(std::string_view utf8, std::size_t maxBytes);

// The text as CP936 holds it, cut like CutToCp936Bytes, in UTF-16: every character CP936
// cannot hold, and every invalid UTF-8 byte, as "?". For files that keep such text as UTF-16.
std::u16string Cp936TextAsUtf16(std::string_view utf8, std::size_t maxBytes);

// The text with every invalid UTF-8 sequence replaced by U+FFFD.
std::string SanitizeUtf8(std::string_view bytes);

// True when the text is well-formed UTF-8.
bool IsValidUtf8(std::string_view bytes);

}  // namespace qorvane::text
