#pragma once

// The small rules the wizard's field templates are made with: which field a text of a
// company page names, where a label ends, how many words a value has and the capture group
// that takes them. Lengths and positions count CP936 bytes.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qorvane::engines {

// The first row whose ","-separated keywords has one in the text, the text cleaned as a link
// and without blanks and ideographic spaces; nullopt for none.
std::optional<std::size_t> FieldOfText(std::string_view text,
                                       const std::vector<std::string>& rowKeywords);

struct LabelSplit {
  std::string_view label;  // up to and including the colon
  std::string_view value;
};

// A text "label：value" cut after its first ":" (else after its first "："), when the colon is
// not at its very start and at least 3 bytes of value follow it.
std::optional<LabelSplit> SplitAtLabel(std::string_view text);

// Nothing but blanks, control characters and line breaks.
bool IsBlankText(std::string_view text);

// The blanks that end a word: a blank right after a character that is not one.
std::size_t WordCount(std::string_view text);

// "(\S+)" for one word, growing by "\s*\S*" for each further word up to three; "(:SP:)",
// the split marker, for four words or more.
std::string CaptureGroupFor(std::size_t wordCount);

// Every "(", ")", "[" and "]" with a backslash in front; nothing else is escaped.
std::string EscapeBrackets(std::string_view text);

}  // namespace qorvane::engines
