#pragma once

// The clean-up every matched value and every matched link goes through.

#include <cstddef>
#include <string>
#include <string_view>

namespace qorvane::harvest {

// Tags stripped, every character reference decoded (a non-breaking space as a space), runs
// of spaces collapsed, BEL removed, "<br>;" as CR LF, trimmed, and cut to at most maxLength
// CP936 bytes without splitting a character. Letter case stays as the page has it.
std::string CleanFieldText(std::string_view text, std::size_t maxLength);

// A text without "<" comes back unchanged. Otherwise every "<...>" is dropped (an unclosed
// "<" empties the whole text) and the result is trimmed; everything else stays as it is.
std::string StripTags(std::string_view text);

// A link taken from a page: trimmed, quotes and "&nbsp;" removed, cut before the first "<"
// and then before the first ">".
std::string CleanLink(std::string_view text);

// The text when something in it looks like a web or IP address, else an empty text.
std::string CheckUrlText(std::string_view text);

}  // namespace qorvane::harvest
