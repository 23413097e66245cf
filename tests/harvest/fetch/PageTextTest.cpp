/*
 * Checks how fetched page bytes become UTF-8 text. DecodePage converts bytes by an engine's
 * encoding value. DecodeFetchedPage, when that value is automatic, takes the Content-Type charset
 * first, then a meta charset, then the bytes themselves. A fixed GBK or UTF-8 value overrides
 * whatever the header or page declares, and a bad byte is replaced rather than losing the page.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "harvest/fetch/PageText.h"
#include "store/Engine.h"

namespace qorvane::harvest {
namespace {

// "公司" in each encoding.
const std::string kGbk = "\xB9\xAB\xCB\xBE";
const std::string kUtf8 = "公司";

// Builds a page with only the two fields decoding reads; every other field keeps its default.
FetchedPage Page(std::string body, std::string contentType) {
  FetchedPage page;
  page.body = std::move(body);
  page.contentType = std::move(contentType);
  return page;
}

TEST(DecodePage, ChoosesTheEncodingByBmAndNeverEmptiesAPageForABadByte) {
  EXPECT_EQ(DecodePage(kGbk, store::kEncodingGbk), "公司");
  EXPECT_EQ(DecodePage(kUtf8, store::kEncodingUtf8), "公司");
  // The stray 0xFF becomes one replacement sequence while the characters on either side survive;
  // the GBK case below behaves the same way.
  EXPECT_EQ(DecodePage("公\xFF司", store::kEncodingUtf8), "公\xEF\xBF\xBD司");
  EXPECT_EQ(DecodePage("\xB9\xAB\xFF", store::kEncodingGbk), "公\xEF\xBF\xBD");
  EXPECT_EQ(DecodePage(kGbk, 7), "公司");  // an unknown value reads as GBK
}

TEST(DecodeFetchedPage, AnAutomaticEngineReadsEachPageByWhatItSays) {
  const struct {
    const char* why;
    std::string contentType;
    std::string body;
    std::string text;
  } cases[] = {
      {"GBK by header", "text/html; charset=GBK", "<meta charset=utf-8>" + kGbk,
       "<meta charset=utf-8>公司"},
      {"UTF-8 by header", "text/html; charset=utf-8", "<meta charset=gb2312>" + kUtf8,
       "<meta charset=gb2312>公司"},
      {"GBK by meta", "text/html", "<meta charset=gb2312>" + kGbk, "<meta charset=gb2312>公司"},
      {"UTF-8 by meta", "", "<meta charset='UTF-8'>" + kUtf8, "<meta charset='UTF-8'>公司"},
      {"GBK by bytes", "text/html", "<p>" + kGbk, "<p>公司"},
      {"UTF-8 by bytes", "", "<p>" + kUtf8, "<p>公司"},
  };
  // Each case sets a header charset against a contrary meta tag, a meta tag without a header
  // charset, or neither, so the header outranks the meta tag and the bytes decide last.
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeFetchedPage(Page(c.body, c.contentType), store::kEncodingAuto), c.text)
        << c.why;
    // Bytes without their Content-Type are decided from the page alone.
    if (c.contentType.find("charset") == std::string::npos) {
      EXPECT_EQ(DecodePage(c.body, store::kEncodingAuto), c.text) << c.why;
    }
  }
}

TEST(DecodeFetchedPage, AFixedEncodingIgnoresWhatThePageSays) {
  const FetchedPage utf8Declared = Page("<meta charset=utf-8>" + kGbk, "text/html; charset=utf-8");
  EXPECT_EQ(DecodeFetchedPage(utf8Declared, store::kEncodingGbk), "<meta charset=utf-8>公司");
  // The unknown value 7 also decodes the bytes as GBK, even though the header and meta tag both
  // declare UTF-8.
  EXPECT_EQ(DecodeFetchedPage(utf8Declared, 7), "<meta charset=utf-8>公司");
  const FetchedPage gbkDeclared = Page("<meta charset=gbk>" + kUtf8, "text/html; charset=gbk");
  EXPECT_EQ(DecodeFetchedPage(gbkDeclared, store::kEncodingUtf8), "<meta charset=gbk>公司");
}

}  // namespace
}  // namespace qorvane::harvest
