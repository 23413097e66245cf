/*
 * Splits expression text into tokens on demand. Scan skips blanks and comments, then picks a
 * scanner by the first character: quotes or a # code give text, a letter, underscore or high byte
 * gives a name, a digit, '.' or '$' gives a number, and anything else goes to the operator table.
 * Names are looked up upper-cased, so operator words become operator tokens. Peek caches one
 * token, and Next hands that token out before it scans again. Bytes that fit no token are dropped
 * one at a time, and the end of the text yields an End token.
 */
#include "harvest/expr/ExprTokenizer.h"

#include <charconv>
#include <utility>

#include "base/Cp936.h"
#include "base/Strings.h"
#include "harvest/expr/ExprIdentifiers.h"

namespace qorvane::harvest {
namespace {

// Numbers longer than this are 64-bit integers.
constexpr std::size_t kMaxIntegerDigits = 9;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
// Bytes of multi-byte characters belong to names.
bool IsHighByte(char c) {
  return static_cast<unsigned char>(c) >= 0x80;
}
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool IsNameStart(char c) {
  return IsLetter(c) || c == '_' || IsHighByte(c);
}
bool IsNameChar(char c) {
  // '.' and '@' can continue a name but cannot start one, so "a.b" is one name token.
  return IsNameStart(c) || IsDigit(c) || c == '.' || c == '@';
}
bool IsNumberStart(char c) {
  return IsDigit(c) || c == '.' || c == '$';
}
bool IsNumberChar(char c) {
  // 'e' and '#' only continue a number. A '#' stays in the number's text and keeps it from parsing
  // in ConvertNumber.
  return IsDigit(c) || c == '.' || c == 'e' || c == '$' || c == '#';
}

int HexDigit(char c) {
  if (IsDigit(c)) {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

// A whole number in decimal, or in hexadecimal after "$".
std::optional<std::int64_t> ParseWhole(std::string_view text) {
  // "$10" gives 16 and "12" gives 12. Because from_chars must consume the whole text, an empty
  // text, a bare "$", an overflow or trailing characters give nullopt.
  int base = 10;
  if (!text.empty() && text.front() == '$') {
    base = 16;
    text.remove_prefix(1);
  }
  std::int64_t value = 0;
  const char* const end = text.data() + text.size();
  const auto parsed = std::from_chars(text.data(), end, value, base);
  if (text.empty() || parsed.ec != std::errc() || parsed.ptr != end) {
    return std::nullopt;
  }
  return value;
}

void ConvertNumber(std::string_view text, ExprToken& token) {
  // A '.' or 'e' anywhere makes the number a real. Text that from_chars cannot read fully, such as
  // "1.2.3", becomes 0.0 rather than an error.
  if (text.find_first_of(".e") != std::string_view::npos) {
    double real = 0;
    const char* const end = text.data() + text.size();
    const auto parsed = std::from_chars(text.data(), end, real);
    token.operandType = ExprOperandType::Real;
    token.value = parsed.ec == std::errc() && parsed.ptr == end ? real : 0.0;
    return;
  }
  const auto whole = ParseWhole(text);
  // The length test counts '$' and comes before the parse result is checked. "1234567890" (10
  // characters) becomes Int64 1234567890, while a long text that fails to parse becomes Int64 0.
  // Within 9 characters, a failure such as a lone "$" gives Constant.
  if (text.size() > kMaxIntegerDigits) {
    token.operandType = ExprOperandType::Int64;
    token.value = whole.value_or(0);
  } else if (whole) {
    token.operandType = ExprOperandType::Integer;
    token.value = *whole;
  } else {
    token.operandType = ExprOperandType::Constant;
  }
}

}  // namespace

ExprToken ExprTokenizer::Next() {
  if (peeked_) {
    // std::exchange empties the cache before returning, so the following call scans fresh text.
    return std::exchange(peeked_, std::nullopt).value();
  }
  return Scan();
}

const ExprToken& ExprTokenizer::Peek() {
  if (!peeked_) {
    peeked_ = Scan();
  }
  return *peeked_;
}

ExprToken ExprTokenizer::Scan() {
  for (;;) {
    SkipBlanksAndComments();
    // The End token's default type marks the end; its start at the text's size places it after
    // everything, with zero length.
    if (pos_ >= text_.size()) {
      ExprToken end;
      end.start = text_.size();
      return end;
    }
    const char c = text_[pos_];
    // Text literals are tried first because '#' fits no other scanner; without this check, "#13"
    // would be dropped instead of starting a run of character codes.
    if (c == '\'' || c == '"' || AtCharCode(pos_)) {
      return ScanTextLiteral();
    }
    if (IsNameStart(c)) {
      return ScanName();
    }
    if (IsNumberStart(c)) {
      return ScanNumber();
    }
    const std::size_t start = pos_;
    if (const auto op = ScanOperator()) {
      ExprToken token;
      token.type = ExprTokenType::Operator;
      token.op = *op;
      token.start = start;
      token.length = pos_ - start;
      return token;
    }
    // Skipping at least one byte keeps the loop from stopping on characters such as '@' or a stray
    // '}'. Those characters vanish without an error.
    ++pos_;  // fits no token
  }
}

void ExprTokenizer::SkipBlanksAndComments() {
  const auto skipPast = [this](std::size_t from, std::string_view closing) {
    const std::size_t found = text_.find(closing, from);
    // An unclosed comment runs to the end of the text.
    pos_ = found == std::string_view::npos ? text_.size() : found + closing.size();
  };
  while (pos_ < text_.size()) {
    const std::string_view rest = text_.substr(pos_);
    if (IsBlank(rest.front())) {
      ++pos_;
    } else if (rest.starts_with("/*")) {
      skipPast(pos_ + 2, "*/");
    } else if (rest.starts_with("//")) {
      skipPast(pos_ + 2, "\n");
    } else if (rest.front() == '{') {
      skipPast(pos_ + 1, "}");
    } else {
      return;
    }
  }
}

bool ExprTokenizer::AtCharCode(std::size_t pos) const {
  // At least one character must follow '#'. After "#$" a hex digit must follow, so "#$" alone or
  // "#x" is not a code.
  if (pos + 1 >= text_.size() || text_[pos] != '#') {
    return false;
  }
  if (IsDigit(text_[pos + 1])) {
    return true;
  }
  return text_[pos + 1] == '$' && pos + 2 < text_.size() && HexDigit(text_[pos + 2]) >= 0;
}

ExprToken ExprTokenizer::ScanTextLiteral() {
  ExprToken token;
  token.type = ExprTokenType::Literal;
  token.operandType = ExprOperandType::Text;
  token.start = pos_;
  std::string value;
  // Character codes are bytes of the program's code page; a run of them is converted as a
  // whole so that code pairs make one character.
  std::string codes;
  const auto flushCodes = [&] {
    if (!codes.empty()) {
      value += text::Cp936ToUtf8(codes);
      codes.clear();
    }
  };
  while (pos_ < text_.size()) {
    const char c = text_[pos_];
    // Either quote opens a run that only the same quote closes. A doubled quote inside, as in
    // 'it''s', adds one quote. Adjacent pieces such as 'a'#13'b' join into one text token.
    if (c == '\'' || c == '"') {
      flushCodes();
      ++pos_;
      while (pos_ < text_.size()) {
        if (text_[pos_] != c) {
          value += text_[pos_++];
        } else if (pos_ + 1 < text_.size() && text_[pos_ + 1] == c) {
          value += c;
          pos_ += 2;
        } else {
          // An unterminated quote takes the rest of the text.
          ++pos_;
          break;
        }
      }
    } else if (AtCharCode(pos_)) {
      ++pos_;
      const bool hex = text_[pos_] == '$';
      pos_ += hex ? 1 : 0;
      unsigned code = 0;
      while (pos_ < text_.size()) {
        const int digit =
            hex ? HexDigit(text_[pos_]) : (IsDigit(text_[pos_]) ? text_[pos_] - '0' : -1);
        if (digit < 0) {
          break;
        }
        // The code is reduced modulo 256 as it grows. "#300" goes 3, 30, then 300 % 256 = 44, and
        // a long run of digits cannot overflow.
        code = (code * (hex ? 16 : 10) + static_cast<unsigned>(digit)) % 256;
        ++pos_;
      }
      codes += static_cast<char>(code);
    } else {
      // Any other character, a blank included, ends the literal, so 'a' 'b' is two tokens.
      break;
    }
  }
  flushCodes();
  token.value = std::move(value);
  token.length = pos_ - token.start;
  return token;
}

ExprToken ExprTokenizer::ScanName() {
  ExprToken token;
  token.start = pos_;
  while (pos_ < text_.size() && IsNameChar(text_[pos_])) {
    ++pos_;
  }
  token.length = pos_ - token.start;
  // Only operator words change the token. Function names and unknown names both stay Name tokens,
  // which keep just start and length, so the caller reads the name from the source.
  const ExprIdentifier* known =
      IdentifierTable().Find(text::ToUpperAscii(text_.substr(token.start, token.length)));
  if (known != nullptr && std::holds_alternative<ExprOp>(*known)) {
    token.type = ExprTokenType::Operator;
    token.op = std::get<ExprOp>(*known);
  } else {
    token.type = ExprTokenType::Name;
  }
  return token;
}

ExprToken ExprTokenizer::ScanNumber() {
  ExprToken token;
  token.type = ExprTokenType::Literal;
  token.start = pos_;
  while (pos_ < text_.size() && IsNumberChar(text_[pos_])) {
    // An 'e' followed by '-' is consumed together with it, so "1e-5" is one token. "1e+5" stops
    // before '+', leaving "1e", which reads as no real.
    const bool signedExponent =
        text_[pos_] == 'e' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '-';
    pos_ += signedExponent ? 2 : 1;
  }
  token.length = pos_ - token.start;
  ConvertNumber(text_.substr(token.start, token.length), token);
  return token;
}

std::optional<ExprOp> ExprTokenizer::ScanOperator() {
  static constexpr struct {
    std::string_view symbol;
    ExprOp op;
  } kOperators[] = {
      {":=", ExprOp::Assign},    {"==", ExprOp::Eq},         {"<>", ExprOp::Ne},
      {"!=", ExprOp::Ne},        {"<=", ExprOp::Le},         {">=", ExprOp::Ge},
      {"::", ExprOp::NameJoin},  {"||", ExprOp::StrCat},     {"+", ExprOp::Add},
      {"-", ExprOp::Sub},        {"*", ExprOp::Mul},         {"/", ExprOp::FDiv},
      {"\\", ExprOp::Div},       {"%", ExprOp::Mod},         {"!", ExprOp::Not},
      {"?", ExprOp::Question},   {":", ExprOp::Colon},       {"<", ExprOp::Lt},
      {">", ExprOp::Gt},         {"=", ExprOp::Eq},          {"(", ExprOp::OpenParen},
      {")", ExprOp::CloseParen}, {"[", ExprOp::OpenBracket}, {"]", ExprOp::CloseBracket},
      {",", ExprOp::Comma},      {";", ExprOp::End},
  };
  const std::string_view rest = text_.substr(pos_);
  // The first match wins. Two-character symbols come before their one-character prefixes, so ":="
  // is not read as ':' followed by '='.
  for (const auto& entry : kOperators) {
    if (rest.starts_with(entry.symbol)) {
      pos_ += entry.symbol.size();
      return entry.op;
    }
  }
  return std::nullopt;
}

}  // namespace qorvane::harvest
