#pragma once

// Deciding which of the two encodings the program reads (UTF-8 or CP936) a fetched page is
// written in: the server's Content-Type charset first, then a charset the page declares in a
// meta tag near its start, then the bytes themselves.

#include <string>
#include <string_view>

namespace qorvane::harvest {

enum class EncodingSource {
  HttpHeader,       // the charset of the response's Content-Type
  MetaDeclaration,  // <meta charset> or an http-equiv Content-Type in the page
  ByteCheck,        // no usable declaration: whether the bytes are valid UTF-8
};

struct PageEncoding {
  int bm = 0;  // 1 UTF-8, 0 CP936 (the engine's "网站编码")
  EncodingSource source = EncodingSource::ByteCheck;
  std::string charset;        // the declared name the decision rests on; empty for the byte check
  std::string passedOver;     // a declared charset the program cannot read, if one was seen
  bool nonAsciiSeen = false;  // for the byte check: whether any byte was beyond ASCII
};

// The charset parameter of a Content-Type value, unquoted; empty when it has none.
std::string ContentTypeCharset(std::string_view contentType);

// The charset the page declares in a meta tag within its first bytes; empty when none.
std::string MetaDeclaredCharset(std::string_view page);

PageEncoding DecidePageEncoding(std::string_view contentType, std::string_view bytes);

// One line saying what was decided and why, for the logs.
std::string DescribePageEncoding(const PageEncoding& encoding);

}  // namespace qorvane::harvest
