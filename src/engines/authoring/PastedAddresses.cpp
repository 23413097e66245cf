/*
 * Splits pasted text into addresses in one left-to-right scan that shares a single position.
 * Separator runs are skipped, a quoted item is read by QuotedItem, and any other item runs to the
 * next separator.
 */
#include "engines/authoring/PastedAddresses.h"

#include <cstddef>

namespace qorvane::engines {
namespace {

bool IsSeparator(char c) {
  // The unsigned compare keeps bytes at 0x80 and above out of the separators, so multibyte
  // characters stay inside items.
  return c == ',' || static_cast<unsigned char>(c) <= ' ';
}

// The quoted item that starts at pos (on its opening quote); pos ends after its closing quote.
std::string QuotedItem(std::string_view text, std::size_t& pos) {
  std::string item;
  // Skips the opening quote.
  ++pos;
  while (pos < text.size()) {
    const char c = text[pos++];
    if (c != '"') {
      item += c;
    } else if (pos < text.size() && text[pos] == '"') {
      item += '"';
      ++pos;
    } else {
      break;
    }
  }
  return item;
}

}  // namespace

std::vector<std::string> SplitPastedAddresses(std::string_view text) {
  std::vector<std::string> items;
  std::size_t pos = 0;
  while (true) {
    while (pos < text.size() && IsSeparator(text[pos])) {
      ++pos;
    }
    // Reached when only separators remain, so trailing blanks or commas add no empty item.
    if (pos == text.size()) {
      return items;
    }
    if (text[pos] == '"') {
      items.push_back(QuotedItem(text, pos));
      continue;
    }
    const std::size_t start = pos;
    while (pos < text.size() && !IsSeparator(text[pos])) {
      ++pos;
    }
    items.emplace_back(text.substr(start, pos - start));
  }
}

}  // namespace qorvane::engines
