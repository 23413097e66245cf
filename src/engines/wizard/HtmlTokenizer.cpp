#include "engines/wizard/HtmlTokenizer.h"

#include <array>
#include <cstddef>

#include "base/Strings.h"

namespace qorvane::engines {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Finds closing quotes. Once a quote character is known to be missing from some position on,
// later searches past that position answer at once, so a page full of unclosed quotes is
// still read in linear time.
class QuoteFinder {
 public:
  explicit QuoteFinder(std::string_view page) : page_(page) {}

  std::size_t Find(char quote, std::size_t from) {
    std::size_t& missingFrom = missingFrom_[quote == '"' ? 0 : 1];
    if (from >= missingFrom) {
      return kNone;
    }
    const std::size_t at = page_.find(quote, from);
    if (at == kNone) {
      missingFrom = from;
    }
    return at;
  }

 private:
  std::string_view page_;
  std::array<std::size_t, 2> missingFrom_{kNone, kNone};
};

class Tokenizer {
 public:
  explicit Tokenizer(std::string_view page) : page_(page), quotes_(page) {}

  std::vector<HtmlItem> Run() {
    while (pos_ < page_.size()) {
      if (StartsMarkup(pos_)) {
        ReadMarkup();
      } else {
        ReadText();
      }
    }
    return std::move(items_);
  }

 private:
  bool At(std::size_t at, std::string_view marks) const {
    return page_.substr(at, marks.size()) == marks;
  }

  char CharAt(std::size_t at) const { return at < page_.size() ? page_[at] : '\0'; }

  // A "<" that opens a tag, a comment or a "<%" block; any other "<" is text.
  bool StartsMarkup(std::size_t at) const {
    if (page_[at] != '<') {
      return false;
    }
    const char next = CharAt(at + 1);
    return IsAsciiLetter(next) || next == '!' || next == '?' || next == '%' ||
           (next == '/' && IsAsciiLetter(CharAt(at + 2)));
  }

  void Add(HtmlItemKind kind, std::size_t start, std::size_t end) {
    HtmlItem item;
    item.kind = kind;
    item.text = page_.substr(start, end - start);
    items_.push_back(std::move(item));
  }

  void ReadText() {
    std::size_t end = pos_ + 1;
    while (end < page_.size()) {
      end = page_.find('<', end);
      if (end == kNone) {
        end = page_.size();
      } else if (StartsMarkup(end)) {
        break;
      } else {
        ++end;
      }
    }
    Add(HtmlItemKind::Text, pos_, end);
    pos_ = end;
  }

  // A block between two marks; left open, it runs to the end of the page.
  void ReadEnclosed(HtmlItemKind kind, std::size_t openSize, std::string_view close) {
    const std::size_t closeAt = page_.find(close, pos_ + openSize);
    const std::size_t end = closeAt == kNone ? page_.size() : closeAt + close.size();
    Add(kind, pos_, end);
    pos_ = end;
  }

  void ReadMarkup() {
    if (At(pos_, "<!--")) {
      ReadEnclosed(HtmlItemKind::Comment, 4, "-->");
    } else if (At(pos_, "<%")) {
      ReadEnclosed(HtmlItemKind::ServerBlock, 2, "%>");
    } else {
      ReadTag();
    }
  }

  bool EndsTag(std::size_t at) const {
    return page_[at] == '>' || (page_[at] == '/' && CharAt(at + 1) == '>');
  }

  void SkipBlanks(std::size_t& at) const {
    while (at < page_.size() && IsBlank(page_[at])) {
      ++at;
    }
  }

  // The name runs to the first blank or the tag's end; its first character is never taken
  // for a self-closing mark, so "</a>" reads "/a".
  std::string_view ReadTagName(std::size_t& at) const {
    const std::size_t start = at;
    ++at;
    while (at < page_.size() && !IsBlank(page_[at]) && !EndsTag(at)) {
      ++at;
    }
    return page_.substr(start, at - start);
  }

  std::string_view ReadValue(std::size_t& at) {
    const char first = CharAt(at);
    if (first == '"' || first == '\'') {
      const std::size_t close = quotes_.Find(first, at + 1);
      if (close != kNone) {
        const std::string_view value = page_.substr(at + 1, close - at - 1);
        at = close + 1;
        return value;
      }
      ++at;  // an unclosed quote: the value is what follows it
    }
    const std::size_t start = at;
    while (at < page_.size() && !IsBlank(page_[at]) && page_[at] != '>') {
      ++at;
    }
    return page_.substr(start, at - start);
  }

  // One parameter starting at a character that is neither blank nor the tag's end. The first
  // character always belongs to the name, so every call moves on.
  HtmlParam ReadParam(std::size_t& at) {
    HtmlParam param;
    const std::size_t start = at;
    ++at;
    while (at < page_.size() && !IsBlank(page_[at]) && page_[at] != '=' && !EndsTag(at)) {
      ++at;
    }
    param.name = page_.substr(start, at - start);
    param.value = page_.substr(at, 0);
    std::size_t afterName = at;
    SkipBlanks(afterName);
    if (CharAt(afterName) == '=') {
      at = afterName + 1;
      SkipBlanks(at);
      param.value = ReadValue(at);
    }
    return param;
  }

  void ReadTag() {
    const std::size_t start = pos_;
    std::size_t at = pos_ + 1;
    HtmlItem tag;
    tag.kind = HtmlItemKind::Tag;
    tag.name = ReadTagName(at);
    while (true) {
      SkipBlanks(at);
      if (at >= page_.size()) {
        break;
      }
      if (page_[at] == '>') {
        ++at;
        break;
      }
      if (page_[at] == '/') {
        ++at;  // a stray or self-closing slash
        continue;
      }
      tag.params.push_back(ReadParam(at));
    }
    tag.text = page_.substr(start, at - start);
    pos_ = at;
    const std::string_view name = tag.name;
    items_.push_back(std::move(tag));
    for (const std::string_view element : {"script", "style"}) {
      if (text::EqualsIgnoreCase(name, element)) {
        ReadRawContent(element);
      }
    }
  }

  // The content of a script or style element up to its closing tag, in any letter case.
  void ReadRawContent(std::string_view element) {
    std::size_t end = pos_;
    while (true) {
      end = page_.find("</", end);
      if (end == kNone) {
        end = page_.size();
        break;
      }
      if (text::StartsWithIgnoreCase(page_.substr(end + 2), element)) {
        break;
      }
      end += 2;
    }
    if (end > pos_) {
      Add(HtmlItemKind::Text, pos_, end);
      pos_ = end;
    }
  }

  std::string_view page_;
  QuoteFinder quotes_;
  std::size_t pos_ = 0;
  std::vector<HtmlItem> items_;
};

}  // namespace

std::vector<HtmlItem> TokenizeHtml(std::string_view page) {
  return Tokenizer(page).Run();
}

}  // namespace qorvane::engines
