/*
 * Cleans matched values and links. CleanFieldText chains tag stripping, reference decoding, space
 * collapsing with BEL removal, the "<br>;" line break, trimming and the CP936 byte cut, in that
 * order. CleanLink and CheckUrlText work on links on their own.
 */
#include "harvest/template/TextCleaning.h"

#include <algorithm>

#include "base/Cp936.h"
#include "base/Strings.h"
#include "harvest/template/CharacterReferences.h"
#include "harvest/template/Pattern.h"

namespace qorvane::harvest {
namespace {

constexpr char kBell = '\a';

// Drops every space that follows another space, then every BEL, in that order: a BEL
// between two spaces leaves both spaces standing.
std::string CollapseSpacesAndDropBell(std::string_view text) {
  // The first pass drops a space when the last kept character is already a space, so "a   b"
  // becomes "a b".
  std::string collapsed;
  collapsed.reserve(text.size());
  for (const char c : text) {
    if (c == ' ' && !collapsed.empty() && collapsed.back() == ' ') {
      continue;
    }
    collapsed.push_back(c);
  }
  // The second copy is made only when a BEL is present.
  if (collapsed.find(kBell) == std::string::npos) {
    return collapsed;
  }
  std::string out;
  out.reserve(collapsed.size());
  for (const char c : collapsed) {
    if (c != kBell) {
      out.push_back(c);
    }
  }
  return out;
}

std::string WithoutChars(std::string_view text, std::string_view dropped) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (dropped.find(c) == std::string_view::npos) {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

std::string CleanFieldText(std::string_view text, std::size_t maxLength) {
  // References are decoded only once the tags are gone, so "&lt;b&gt;" stays as text.
  std::string cleaned = CollapseSpacesAndDropBell(DecodeCharacterReferences(StripTags(text)));
  // StripTags has already removed every literal "<br>", so this sequence can only come from
  // decoded references such as "&lt;br&gt;;".
  if (cleaned.find("<br>;") != std::string::npos) {
    cleaned = text::ReplaceAll(cleaned, "<br>;", "\r\n");
  }
  // Trimming comes before the cut, so maxLength is spent only on bytes that are kept.
  return text::CutToCp936Bytes(text::TrimControl(cleaned), maxLength);
}

std::string StripTags(std::string_view text) {
  // This fast path returns the text untrimmed; only the tag-stripping path trims.
  if (text.find('<') == std::string_view::npos) {
    return std::string(text);
  }
  std::string kept;
  kept.reserve(text.size());
  std::size_t pos = 0;
  while (true) {
    const std::size_t open = text.find('<', pos);
    if (open == std::string_view::npos) {
      kept.append(text.substr(pos));
      break;
    }
    kept.append(text.substr(pos, open - pos));
    // Everything from "<" through the next ">" is dropped, so "a<b>c" gives "ac".
    const std::size_t close = text.find('>', open + 1);
    if (close == std::string_view::npos) {
      return {};
    }
    pos = close + 1;
  }
  return std::string(text::TrimControl(kept));
}

std::string CleanLink(std::string_view text) {
  std::string link = WithoutChars(text::TrimControl(text), "\"'");
  if (link.find("&nbsp;") != std::string::npos) {
    link = text::ReplaceAll(link, "&nbsp;", "");
  }
  // find returns npos when the character is absent, and min then keeps the full size. "x.html>y"
  // is cut to "x.html".
  link.resize(std::min(link.size(), link.find('<')));
  link.resize(std::min(link.size(), link.find('>')));
  return link;
}

std::string CheckUrlText(std::string_view text) {
  // Static, so the pattern is built on the first call and then shared by every later call.
  static const Pattern kAddressLike(
      R"(((http|ftp)://)?(((([\d]+\.)+){3}[\d]+(/[\w./]+)?)|([a-z]\w*((\.\w+)+){2,})([/][\w.~]*)*))");
  // The whole text comes back, not only the part that matched.
  return kAddressLike.FindFirst(text) ? std::string(text) : std::string();
}

}  // namespace qorvane::harvest
