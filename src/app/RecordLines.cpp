/*
 * Writes record values as tab-separated or JSON lines. Each text is decoded one code point at a
 * time, and each invalid sequence becomes the replacement character. A per-format escape then
 * either writes the code point itself or leaves it to be encoded again as UTF-8. TSV uses only the
 * common escapes; JSON adds the double quote and the remaining control characters.
 */
#include "app/RecordLines.h"

#include <cstdio>

#include "base/Utf8.h"

namespace qorvane::app {
namespace {

// The text with every invalid UTF-8 sequence replaced, each code point through escape.
template <typename Escape>
std::string Rewritten(const std::string& text, Escape escape) {
  std::string out;
  out.reserve(text.size());
  // pos moves on by whatever length the decoder reports for the sequence, valid or not.
  for (std::size_t pos = 0; pos < text.size();) {
    const text::DecodedChar decoded = text::DecodeUtf8At(text, pos);
    const char32_t code = decoded.valid ? decoded.code : text::kReplacementChar;
    if (!escape(code, out)) {
      text::AppendUtf8(out, code);
    }
    pos += decoded.length;
  }
  return out;
}

// The escapes both formats write: tab, line breaks and the backslash itself.
bool AppendCommonEscape(char32_t code, std::string& out) {
  switch (code) {
    case U'\t':
      out += "\\t";
      return true;
    case U'\n':
      out += "\\n";
      return true;
    case U'\r':
      out += "\\r";
      return true;
    case U'\\':
      out += "\\\\";
      return true;
    default:
      return false;
  }
}

// A null value's text is empty, so null gives an empty field.
std::string TsvField(const RecordValue& value) {
  return Rewritten(value.text, AppendCommonEscape);
}

std::string JsonString(const std::string& text) {
  const auto escape = [](char32_t code, std::string& out) {
    if (code == U'"') {
      out += "\\\"";
      return true;
    }
    if (AppendCommonEscape(code, out)) {
      return true;
    }
    if (code < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(code));
      out += escaped;
      return true;
    }
    return false;
  };
  return "\"" + Rewritten(text, escape) + "\"";
}

std::string JsonValue(const RecordValue& value) {
  switch (value.kind) {
    case RecordValue::Kind::Null:
      return "null";
    case RecordValue::Kind::Number:
      // A number's text is written bare, so it must already be valid JSON number text.
      return value.text;
    case RecordValue::Kind::Text:
      break;
  }
  return JsonString(value.text);
}

}  // namespace

std::string TsvLine(const std::vector<RecordValue>& values) {
  std::string line;
  for (std::size_t i = 0; i < values.size(); ++i) {
    // The tab only separates fields, so the line has no trailing tab and an empty list gives an
    // empty line.
    if (i > 0) {
      line += '\t';
    }
    line += TsvField(values[i]);
  }
  return line;
}

std::string JsonLine(const std::vector<std::string>& names,
                     const std::vector<RecordValue>& values) {
  std::string line = "{";
  // Names or values beyond the shorter of the two lists are dropped.
  for (std::size_t i = 0; i < names.size() && i < values.size(); ++i) {
    if (i > 0) {
      line += ',';
    }
    line += JsonString(names[i]) + ":" + JsonValue(values[i]);
  }
  return line + "}";
}

}  // namespace qorvane::app
