/*
 * Reads the tips file into one string per line and keeps an index into them that always wraps back
 * to the first tip. Load decides the encoding and splits the text; OpenAfter, Next and MoveTo all
 * go through the same wrap rule.
 */
#include "app/HintList.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "base/Cp936.h"
#include "base/Strings.h"

namespace qorvane::app {

HintList HintList::Load(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    return HintList({});
  }
  // The whole file is read as bytes so that the UTF-8 check sees all of it.
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!text::IsValidUtf8(bytes)) {
    bytes = text::Cp936ToUtf8(bytes);
  }
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A final newline makes no empty last tip: "a\nb\n" gives two tips. Blank lines in the middle
  // stay as empty tips, so "a\n\nb" gives three.
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) {
      end = bytes.size();
    }
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return HintList(std::move(lines));
}

void HintList::OpenAfter(std::string_view storedIndex) {
  // Any number past the tips wraps to the first, however large.
  const std::int64_t shown =
      std::clamp<std::int64_t>(text::ParseInteger(storedIndex).value_or(-1), -1, INT32_MAX - 1);
  MoveTo(static_cast<int>(shown) + 1);
}

void HintList::Next() {
  if (!lines_.empty()) {
    MoveTo(index_ + 1);
  }
}

std::string HintList::Current() const {
  // index_ is always in range when there are lines, because MoveTo only ever stores a value from 0
  // to count-1, or 0.
  return lines_.empty() ? std::string() : lines_[static_cast<std::size_t>(index_)];
}

void HintList::MoveTo(int index) {
  const int count = static_cast<int>(lines_.size());
  index_ = index < 0 || index >= count ? 0 : index;
}

}  // namespace qorvane::app
