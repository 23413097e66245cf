/*
 * Implements the small text rules of the field-template wizard. These are: matching a text to a
 * row by keywords, splitting a label from its value at a colon, counting words by spaces, choosing
 * a capture group by word count, and escaping brackets.
 */
#include "engines/wizard/FieldTemplateRules.h"

#include <algorithm>

#include "base/Cp936.h"
#include "base/Strings.h"
#include "harvest/template/TemplateMatch.h"
#include "harvest/template/TextCleaning.h"

namespace qorvane::engines {
namespace {

constexpr std::size_t kShortestValue = 3;
constexpr std::string_view kIdeographicSpace = "　";
constexpr std::string_view kWideColon = "：";

// Only the ASCII space counts as a blank. A tab or line break stays inside a word for WordCount,
// and stays in the text FieldOfText searches.
bool IsBlank(char c) {
  return c == ' ';
}

}  // namespace

std::optional<std::size_t> FieldOfText(std::string_view text,
                                       const std::vector<std::string>& rowKeywords) {
  std::string cleaned = harvest::CleanLink(text);
  cleaned.erase(std::remove_if(cleaned.begin(), cleaned.end(), IsBlank), cleaned.end());
  cleaned = text::ReplaceAll(cleaned, kIdeographicSpace, "");
  // Rows are tried in order, so a keyword shared by two rows always gives the earlier row. The
  // empty keywords that ",," leaves are passed over.
  for (std::size_t row = 0; row < rowKeywords.size(); ++row) {
    for (const std::string& keyword : text::Split(rowKeywords[row], ",")) {
      if (!keyword.empty() && cleaned.find(keyword) != std::string::npos) {
        return row;
      }
    }
  }
  return std::nullopt;
}

std::optional<LabelSplit> SplitAtLabel(std::string_view text) {
  std::size_t labelEnd = text.find(':');
  if (labelEnd != std::string_view::npos) {
    ++labelEnd;
  } else {
    labelEnd = text.find(kWideColon);
    if (labelEnd == std::string_view::npos) {
      return std::nullopt;
    }
    labelEnd += kWideColon.size();
  }
  // A colon that is the first character leaves no label (a wide one counts its second byte).
  if (text::Cp936Length(text.substr(0, labelEnd)) < 2) {
    return std::nullopt;
  }
  const std::string_view value = text.substr(labelEnd);
  // The value is measured after TrimControl, but the returned value keeps whatever TrimControl
  // would have removed.
  if (text::Cp936Length(text::TrimControl(value)) < kShortestValue) {
    return std::nullopt;
  }
  return LabelSplit{text.substr(0, labelEnd), value};
}

bool IsBlankText(std::string_view text) {
  return text::TrimControl(text).find_first_not_of(" \r\n") == std::string_view::npos;
}

std::size_t WordCount(std::string_view text) {
  std::size_t count = 0;
  // The loop starts at 1, so a leading blank ends no word while a trailing one does: "a b" counts
  // 1, and "a b " counts 2.
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (IsBlank(text[i]) && !IsBlank(text[i - 1])) {
      ++count;
    }
  }
  return count;
}

std::string CaptureGroupFor(std::size_t wordCount) {
  switch (wordCount) {
    case 0:
      return R"((\S+))";
    case 1:
      return R"((\S+\s*\S*))";
    case 2:
      return R"((\S+\s*\S*\s*\S*))";
    default:
      return std::string(harvest::kSplitMarker);
  }
}

std::string EscapeBrackets(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    if (c == '(' || c == ')' || c == '[' || c == ']') {
      escaped += '\\';
    }
    escaped += c;
  }
  return escaped;
}

}  // namespace qorvane::engines
