/*
 * Byte-wise text helpers: ASCII-only case mapping and comparison, trimming, replacing, splitting,
 * joining and decimal parsing, all on string_view input, with the edge cases of empty separators
 * and signs handled explicitly.
 */
#include "base/Strings.h"

#include <algorithm>
#include <charconv>

namespace qorvane::text {
namespace {

char UpperAscii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
char LowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
bool IsBlankOrControl(char c) {
  // Bytes 0x80 and above, which make up UTF-8 sequences, stay above 0x20 as unsigned and are never
  // trimmed.
  return static_cast<unsigned char>(c) <= 0x20;
}

}  // namespace

std::string_view TrimControl(std::string_view text) {
  while (!text.empty() && IsBlankOrControl(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsBlankOrControl(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

std::string ToUpperAscii(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), UpperAscii);
  return out;
}

std::string ToLowerAscii(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), LowerAscii);
  return out;
}

// Sizes must match first; bytes outside a-z and A-Z compare exactly, so non-ASCII letters are
// case-sensitive.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return UpperAscii(x) == UpperAscii(y);
         });
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (true) {
    // An empty from never matches, so the text comes back unchanged instead of the loop never
    // advancing.
    const std::size_t found = from.empty() ? std::string_view::npos : text.find(from, pos);
    if (found == std::string_view::npos) {
      out.append(text.substr(pos));
      return out;
    }
    out.append(text.substr(pos, found - pos));
    out.append(to);
    // Scanning resumes after the match, so replacements never overlap and the inserted text is not
    // searched again: "aaa" with "aa" to "b" gives "ba".
    pos = found + from.size();
  }
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string> parts;
  std::size_t pos = 0;
  while (true) {
    const std::size_t found = text.find(separator, pos);
    // An empty separator yields the whole text as one part. A trailing separator gives an empty
    // last part: "a,,b," with "," gives "a", "", "b", "".
    if (found == std::string_view::npos || separator.empty()) {
      parts.emplace_back(text.substr(pos));
      return parts;
    }
    parts.emplace_back(text.substr(pos, found - pos));
    pos = found + separator.size();
  }
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) {
      out.append(separator);
    }
    out.append(parts[i]);
  }
  return out;
}

std::optional<std::int64_t> ParseInteger(std::string_view text) {
  // Only spaces are trimmed here, not tabs or other control bytes, so "\t5" fails.
  while (!text.empty() && text.front() == ' ') {
    text.remove_prefix(1);
  }
  while (!text.empty() && text.back() == ' ') {
    text.remove_suffix(1);
  }
  // from_chars accepts a leading '-' but not '+', so one '+' is stripped by hand; "+-5" is
  // rejected because from_chars alone would accept "-5".
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') {
      return std::nullopt;
    }
  }
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check rejects trailing text ("12ab"); result_out_of_range rejects values beyond int64.
  // Example: " +42 " trims to "+42", then "42", then 42.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

}  // namespace qorvane::text
