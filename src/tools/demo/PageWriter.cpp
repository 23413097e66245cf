/*
 * Accumulates a page's bytes in one string. Add converts each UTF-8 chunk to CP936 unless the page
 * is UTF-8, Line adds CR LF after it, and AddEncoded appends bytes untouched. A page is built as
 * BeginHtml, content, EndHtml, then Take.
 */
#include "tools/demo/PageWriter.h"

#include "base/Cp936.h"

namespace qorvane::demo {

int BmOf(PageEncoding encoding) {
  return encoding == PageEncoding::kUtf8 ? 1 : 0;
}

std::string ContentTypeOf(PageEncoding encoding) {
  return encoding == PageEncoding::kUtf8 ? "text/html; charset=utf-8" : "text/html; charset=gb2312";
}

PageWriter& PageWriter::Add(std::string_view text) {
  if (encoding_ == PageEncoding::kUtf8) {
    bytes_ += text;
  } else {
    bytes_ += text::Utf8ToCp936(text);
  }
  return *this;
}

PageWriter& PageWriter::Line(std::string_view text) {
  Add(text);
  // CR LF is appended unconverted, because these two bytes are the same in both encodings.
  bytes_ += "\r\n";
  return *this;
}

PageWriter& PageWriter::AddEncoded(std::string_view bytes) {
  bytes_ += bytes;
  return *this;
}

void PageWriter::BeginHtml(std::string_view title) {
  Line("<html>");
  Line("<head>");
  Line(encoding_ == PageEncoding::kUtf8 ? "<meta charset=\"utf-8\">" : "<meta charset=\"gb2312\">");
  Add("<title>").Add(title).Line("</title>");
  Line("</head>");
  Line("<body>");
}

void PageWriter::EndHtml() {
  Line("<div class=\"foot\">Copyright &copy; 2008-2024 演示企业名录 版权所有</div>");
  Line("</body>");
  Line("</html>");
}

}  // namespace qorvane::demo
