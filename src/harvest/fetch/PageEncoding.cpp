/*
 * Decides whether fetched page bytes are UTF-8 or CP936: a charset in the Content-Type value wins,
 * then one from a meta tag near the start, then a scan of the bytes. Declared names are lowered
 * and matched whole against two fixed lists. An unreadable name is kept once as passed over, and
 * the search goes on. The decision keeps its source and name so DescribePageEncoding can explain
 * it in one log line.
 */
#include "harvest/fetch/PageEncoding.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

#include "base/Strings.h"
#include "base/Utf8.h"

namespace qorvane::harvest {
namespace {

// Browsers look for a declaration in the first 1024 bytes; directory sites often put long
// scripts and keywords before it, so a little more is read.
constexpr std::size_t kDeclarationWindow = 4096;

constexpr std::array<std::string_view, 2> kUtf8Names = {"utf-8", "utf8"};
// CP936 reads GB2312 and GBK text; GB18030 pages rarely use its four-byte forms.
constexpr std::array<std::string_view, 8> kCp936Names = {
    "gb2312", "gbk", "gb18030", "cp936", "x-gbk", "x-gb2312", "euc-cn", "windows-936"};

// Gives 1 for a UTF-8 name and 0 for a CP936 name, the engine's bm values; any other name, such as
// "utf-16" or "big5", gives nullopt.
std::optional<int> BmOfCharset(std::string_view charset) {
  const std::string name = text::ToLowerAscii(charset);
  if (std::ranges::find(kUtf8Names, name) != kUtf8Names.end()) {
    return 1;
  }
  if (std::ranges::find(kCp936Names, name) != kCp936Names.end()) {
    return 0;
  }
  return std::nullopt;
}

bool IsCharsetNameChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  return std::isalnum(u) != 0 || c == '-' || c == '_' || c == '.' || c == ':';
}

// The value after "charset" (and its '=') in lowered text at pos; empty when no '=' follows.
std::string CharsetValueAt(std::string_view lowered, std::size_t pos) {
  // Example: in `text/html; charset = "gbk"` the code skips the word, then the blanks, '=', the
  // blank and the opening quote, and the name stops at the closing quote, giving "gbk".
  pos += std::string_view("charset").size();
  const auto skipBlanks = [&] {
    while (pos < lowered.size() && (lowered[pos] == ' ' || lowered[pos] == '\t')) {
      ++pos;
    }
  };
  skipBlanks();
  if (pos >= lowered.size() || lowered[pos] != '=') {
    return {};
  }
  ++pos;
  skipBlanks();
  while (pos < lowered.size() && (lowered[pos] == '"' || lowered[pos] == '\'')) {
    ++pos;
  }
  const std::size_t start = pos;
  while (pos < lowered.size() && IsCharsetNameChar(lowered[pos])) {
    ++pos;
  }
  return std::string(lowered.substr(start, pos - start));
}

// Whether the bytes from pos to the end are the start of one multi-byte character.
bool IsCutCharacter(std::string_view bytes, std::size_t pos) {
  // The expected length comes from the lead byte; bytes 0x80 to 0xC1 and above 0xF4 never start a
  // character, so they give 0 and stay invalid.
  const auto lead = static_cast<unsigned char>(bytes[pos]);
  const std::size_t length = lead > 0xF4    ? 0
                             : lead >= 0xF0 ? 4
                             : lead >= 0xE0 ? 3
                             : lead >= 0xC2 ? 2
                                            : 0;
  const std::size_t left = bytes.size() - pos;
  // Example: bytes ending E4 B8 give length 3 with 2 left, and B8 is a continuation byte, so the
  // character was cut.
  if (length == 0 || left >= length) {
    return false;
  }
  return std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(pos) + 1, bytes.end(),
                     [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; });
}

// Only ever sets nonAscii to true, at any byte from 0x80 up; the caller starts it false.
bool IsValidUtf8(std::string_view bytes, bool& nonAscii) {
  for (std::size_t pos = 0; pos < bytes.size();) {
    if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
      ++pos;
      continue;
    }
    nonAscii = true;
    const text::DecodedChar decoded = text::DecodeUtf8At(bytes, pos);
    // A page cut by the page cap may end inside a character; that is no evidence against it.
    if (!decoded.valid && !IsCutCharacter(bytes, pos)) {
      return false;
    }
    pos += decoded.length;
  }
  return true;
}

}  // namespace

std::string ContentTypeCharset(std::string_view contentType) {
  const std::string lowered = text::ToLowerAscii(contentType);
  // Every occurrence is tried, so a word that only contains "charset" does not end the search: in
  // `x-charset-a; charset=utf-8` the first has no '=' and the second gives "utf-8".
  for (std::size_t at = lowered.find("charset"); at != std::string::npos;
       at = lowered.find("charset", at + 1)) {
    std::string value = CharsetValueAt(lowered, at);
    if (!value.empty()) {
      return value;
    }
  }
  return {};
}

std::string MetaDeclaredCharset(std::string_view page) {
  const std::string lowered = text::ToLowerAscii(page.substr(0, kDeclarationWindow));
  for (std::size_t tag = lowered.find("<meta"); tag != std::string::npos;
       tag = lowered.find("<meta", tag + 1)) {
    const std::size_t end = std::min(lowered.find('>', tag), lowered.size());
    const std::string_view inside = std::string_view(lowered).substr(tag, end - tag);
    // Only the first "charset" of each tag is tried; this also catches the one inside an
    // http-equiv content attribute.
    const std::size_t at = inside.find("charset");
    if (at != std::string_view::npos) {
      std::string value = CharsetValueAt(inside, at);
      if (!value.empty()) {
        return value;
      }
    }
  }
  return {};
}

PageEncoding DecidePageEncoding(std::string_view contentType, std::string_view bytes) {
  PageEncoding decision;
  const auto tryDeclared = [&decision](std::string charset, EncodingSource source) {
    if (charset.empty()) {
      return false;
    }
    const std::optional<int> bm = BmOfCharset(charset);
    if (!bm) {
      // Example: a header charset=big5 and a meta charset=utf-8 give bm 1 from the meta tag, with
      // "big5" as passedOver; a later unreadable name does not replace the first.
      if (decision.passedOver.empty()) {
        decision.passedOver = std::move(charset);
      }
      return false;
    }
    decision.bm = *bm;
    decision.source = source;
    decision.charset = std::move(charset);
    return true;
  };
  if (tryDeclared(ContentTypeCharset(contentType), EncodingSource::HttpHeader) ||
      tryDeclared(MetaDeclaredCharset(bytes), EncodingSource::MetaDeclaration)) {
    return decision;
  }
  decision.source = EncodingSource::ByteCheck;
  // Plain ASCII reads the same either way; the program's traditional CP936 stays then.
  decision.bm = IsValidUtf8(bytes, decision.nonAsciiSeen) && decision.nonAsciiSeen ? 1 : 0;
  return decision;
}

std::string DescribePageEncoding(const PageEncoding& encoding) {
  std::string line = "网站编码：";
  line += encoding.bm == 1 ? "UTF-8" : "GBK";
  switch (encoding.source) {
    case EncodingSource::HttpHeader:
      line += "（服务器的Content-Type声明charset=" + encoding.charset + "）";
      break;
    case EncodingSource::MetaDeclaration:
      line += "（网页的meta标记声明charset=" + encoding.charset + "）";
      break;
    case EncodingSource::ByteCheck:
      line += !encoding.nonAsciiSeen ? "（网页没有编码声明，也只有ASCII字符，按默认编码）"
              : encoding.bm == 1 ? "（网页没有编码声明，其内容是有效的UTF-8）"
                                 : "（网页没有编码声明，其内容不是有效的UTF-8）";
      break;
  }
  if (!encoding.passedOver.empty()) {
    line += "；不支持的编码声明charset=" + encoding.passedOver + "已忽略";
  }
  return line;
}

}  // namespace qorvane::harvest
