#pragma once

// Builds the bytes of one demo page in the site's encoding: GB2312 pages are written as
// CP936 bytes, UTF-8 pages as they are. Lines end in CR LF, as on the sites the demo
// imitates.

#include <cstddef>
#include <string>
#include <string_view>

namespace qorvane::demo {

enum class PageEncoding { kGb2312, kUtf8 };

// The engine encoding flag bm of pages in that encoding.
int BmOf(PageEncoding encoding);
// The Content-Type a server sends with such a page.
std::string ContentTypeOf(PageEncoding encoding);

class PageWriter {
 public:
  explicit PageWriter(PageEncoding encoding) : encoding_(encoding) {}

  PageEncoding Encoding() const { return encoding_; }
  std::size_t Size() const { return bytes_.size(); }

  // Appends program text (UTF-8), converted to the page's encoding.
  PageWriter& Add(std::string_view text);
  // Appends program text and a line end.
  PageWriter& Line(std::string_view text);
  // Appends bytes already in the page's encoding.
  PageWriter& AddEncoded(std::string_view bytes);

  // The opening of a page up to and including "<body>", and its end.
  void BeginHtml(std::string_view title);
  void EndHtml();

  std::string Take() { return std::move(bytes_); }

 private:
  PageEncoding encoding_;
  std::string bytes_;
};

}  // namespace qorvane::demo
