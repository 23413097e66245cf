// Telling a page's encoding: the server's word, then the page's own, then its bytes.

#include <gtest/gtest.h>

#include <string>

#include "harvest/fetch/PageEncoding.h"

namespace qorvane::harvest {
namespace {

// "企业" in each encoding.
const std::string kUtf8Text = "\xE4\xBC\x81\xE4\xB8\x9A";
const std::string kGbkText = "\xC6\xF3\xD2\xB5";

TEST(PageEncoding, TakesTheFirstUsableDeclarationThenTheBytes) {
  // Cases follow the order of precedence: a usable header charset wins, then a meta declaration
  // near the page start, then the bytes themselves; charset stays empty whenever only the bytes
  // decided.
  const struct {
    const char* why;
    std::string contentType;
    std::string page;
    int bm;
    EncodingSource source;
    std::string charset;
  } cases[] = {
      {"header wins over meta and bytes", "text/html; charset=UTF-8",
       "<meta charset=gb2312>" + kGbkText, 1, EncodingSource::HttpHeader, "utf-8"},
      {"quoted header value", "text/html;charset=\"GBK\"", kUtf8Text, 0, EncodingSource::HttpHeader,
       "gbk"},
      {"meta charset", "text/html", "<HTML><HEAD><META CHARSET='utf-8'></HEAD>" + kGbkText, 1,
       EncodingSource::MetaDeclaration, "utf-8"},
      {"http-equiv", "",
       R"(<meta http-equiv="Content-Type" content="text/html; charset=gb2312" />)" + kUtf8Text, 0,
       EncodingSource::MetaDeclaration, "gb2312"},
      {"a charset word outside meta is no declaration", "", "<p>charset=utf-8</p>" + kGbkText, 0,
       EncodingSource::ByteCheck, ""},
      {"a declaration beyond the page start is not looked for", "",
       std::string(5000, ' ') + "<meta charset=gbk>" + kUtf8Text, 1, EncodingSource::ByteCheck, ""},
      {"unreadable header charset falls through to meta", "text/html; charset=big5",
       "<meta charset=utf-8>", 1, EncodingSource::MetaDeclaration, "utf-8"},
      {"valid UTF-8 bytes", "", "<p>" + kUtf8Text + "</p>", 1, EncodingSource::ByteCheck, ""},
      {"GBK bytes", "", "<p>" + kGbkText + "</p>", 0, EncodingSource::ByteCheck, ""},
      {"UTF-8 cut inside its last character", "", kUtf8Text + "\xE4\xBC", 1,
       EncodingSource::ByteCheck, ""},
      {"GBK ending in a lead byte pair is not a cut UTF-8 character", "", "abc\xC6\xF3", 0,
       EncodingSource::ByteCheck, ""},
      {"plain ASCII keeps the traditional encoding", "", "<p>hello</p>", 0,
       EncodingSource::ByteCheck, ""},
  };
  for (const auto& c : cases) {
    // A meta declaration placed after 5000 blank bytes is not found, and big5 in the header is
    // skipped as unreadable, so the meta declaration decides instead.
    const PageEncoding decided = DecidePageEncoding(c.contentType, c.page);
    EXPECT_EQ(decided.bm, c.bm) << c.why;
    EXPECT_EQ(decided.source, c.source) << c.why;
    EXPECT_EQ(decided.charset, c.charset) << c.why;
  }
}

TEST(PageEncoding, DescriptionSaysWhatAndWhy) {
  // The encoding here comes from the meta tag, yet the description still reports the header's big5
  // as an ignored unsupported declaration.
  const PageEncoding fromHeader =
      DecidePageEncoding("text/html; charset=big5", "<meta charset=utf-8>");
  EXPECT_EQ(
      DescribePageEncoding(fromHeader),
      "网站编码：UTF-8（网页的meta标记声明charset=utf-8）；不支持的编码声明charset=big5已忽略");
  EXPECT_EQ(DescribePageEncoding(DecidePageEncoding("", kGbkText)),
            "网站编码：GBK（网页没有编码声明，其内容不是有效的UTF-8）");
  // The header spelling utf8 is accepted and quoted as written, while the encoding itself is shown
  // as UTF-8.
  EXPECT_EQ(DescribePageEncoding(DecidePageEncoding("text/html; charset=utf8", "")),
            "网站编码：UTF-8（服务器的Content-Type声明charset=utf8）");
}

TEST(PageEncoding, ReadsCharsetParameters) {
  EXPECT_EQ(ContentTypeCharset("text/html"), "");
  // The parameter name is matched regardless of case, blanks around '=' and the quotes are
  // dropped, the value is lowercased, and it ends at ';'.
  EXPECT_EQ(ContentTypeCharset("text/html; CHARSET = 'GB2312' ; q=1"), "gb2312");
  // A charset parameter with no '=' gives an empty result.
  EXPECT_EQ(ContentTypeCharset("text/html; charset"), "");
  // A meta tag whose name merely contains "charset" is skipped, and the later declared value is
  // returned as written.
  EXPECT_EQ(MetaDeclaredCharset("<meta name=charset-info content=x><meta charset=\"x-gbk\">"),
            "x-gbk");
  // A declaration that stops before any value gives an empty result.
  EXPECT_EQ(MetaDeclaredCharset("<meta charset="), "");
}

}  // namespace
}  // namespace qorvane::harvest
