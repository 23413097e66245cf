#pragma once

// Stored records as lines of text for other programs: tab-separated values, or one JSON
// object a line. Both are UTF-8; a byte that is no UTF-8 becomes U+FFFD.

#include <string>
#include <vector>

namespace qorvane::app {

// One value of a record: null, a number (its decimal text) or a text.
struct RecordValue {
  enum class Kind { Null, Number, Text };
  Kind kind = Kind::Null;
  std::string text;
};

// The values joined by tabs; a tab, line break or backslash inside a value is written as
// \t, \n, \r or \\, so every record stays on one line. Null is empty.
std::string TsvLine(const std::vector<RecordValue>& values);

// {"name":value,...}: numbers bare, null as null, texts quoted and escaped.
std::string JsonLine(const std::vector<std::string>& names, const std::vector<RecordValue>& values);

}  // namespace qorvane::app
