/*
 * Checks CompanyTemplate::Extract, which turns one company page into a Company record from a
 * FieldTemplates set, compiling its patterns through a shared PatternCache. Extract takes the page
 * text, the page's own address and a PageFetch callback. The address and callback serve a rule in
 * the name template that pulls in further pages; their text is appended before any field is
 * matched. Field templates may hold "||" alternatives, a literal start/end form around "(:SP:)",
 * or a "(SPLIT)" block whose cells the other fields pick by index. Each value is cut to a
 * per-field limit counted in CP936 bytes, and several matches are joined with "^".
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "base/Cp936.h"
#include "harvest/fetch/PageText.h"
#include "harvest/template/CompanyTemplate.h"
#include "harvest/template/PatternCache.h"
#include "support/Fixtures.h"

namespace qorvane::harvest {
namespace {

// The engine a directory site of the GB2312 fixture would have: one template per field,
// some with alternatives, one in the literal start/end form.
FieldTemplates YellowPagesEngine() {
  FieldTemplates t;
  // Alternatives after "||" are tried in order until one yields a value.
  t.ComName = "<h2>(.*?)</h2>||<h1 class=\"comname\">(.*?)</h1>";
  t.ComLxr = "联 系 人：</td><td>(.*?)</td>";
  t.ComZW = "职　　位：</td><td>(.*?)</td>";
  t.ComJYFW = "主营产品：</td><td>(.*?)</td>";
  t.ComTel = "电话：(.*?)<||电　　话：</td><td>(.*?)</td>";
  // The (:SP:) form takes the text between the literal words before and after the marker, with no
  // regular expression involved.
  t.ComFax = "传　　真：</td><td>(:SP:)</td>";
  t.commobile = "手　　机：</td><td>(.*?)</td>";
  t.ComAddress = "地　　址：</td><td>(.*?)</td>";
  t.ComPostCode = "邮　　编：</td><td>(.*?)</td>";
  t.ComEmail = "mailto:([^\"]+)\"";
  t.ComUrl = "公司网址：</td><td>(.*?)</td>";
  // \r?\n accepts either line ending between the heading and the paragraph.
  t.jj = "<h3>公司简介</h3>\r?\n<p>(.*?)</p>";
  t.cs[0] = "<title>(.*?)</title>";
  // Only cs[0] and cs[7] get templates, so the checks below expect cs[1] to cs[6] to stay empty.
  t.cs[7] = "Copyright &copy; (\\d+)";
  return t;
}

TEST(CompanyTemplate, FillsEveryFieldOfAGb2312CompanyPage) {
  PatternCache patterns;
  const CompanyTemplate engine(YellowPagesEngine(), patterns);
  const std::string page = DecodePage(test::FixtureFile("pages/company_gb2312.htm"), 0);

  // The page's address is passed, but the empty PageFetch means no further page can be fetched.
  const Company company = engine.Extract(page, "http://www.example.com/com/10234.htm", {});
  EXPECT_EQ(company.name, "长沙恒远机械设备有限公司");
  EXPECT_EQ(company.lxr, "王建国 先生");
  EXPECT_EQ(company.zw, "销售经理");
  EXPECT_EQ(company.jyfw, "挖掘机配件、液压油缸、 工程机械维修");
  EXPECT_EQ(company.tel, "0731-84561234");
  EXPECT_EQ(company.fax, "0731-84561235");
  EXPECT_EQ(company.mobile, "13907311234");
  EXPECT_EQ(company.address, "湖南省长沙市雨花区环保中路188号");
  EXPECT_EQ(company.postcode, "410007");
  EXPECT_EQ(company.email, "sales@hengyuan.test");
  EXPECT_EQ(company.url, "http://www.hengyuan.test");
  EXPECT_TRUE(company.jj.starts_with("本公司成立于2003年，")) << company.jj;
  EXPECT_EQ(company.cs[0], "长沙恒远机械设备有限公司 - 企业黄页");
  EXPECT_EQ(company.cs[7], "2008");
  EXPECT_EQ(company.notefrom, "");
  for (std::size_t i = 1; i < 7; ++i) {
    EXPECT_EQ(company.cs[i], "");
  }
}

TEST(CompanyTemplate, CutsEveryFieldToItsMaximumLength) {
  // Each value is 18 + 300 = 318 ASCII bytes, which is longer than every limit checked below, so
  // each field shows its own cut.
  const std::string value = "http://www.a.test/" + std::string(300, 'x');
  std::string page;
  for (const char* label : {"name", "lxr", "zw", "jyfw", "tel", "fax", "mobile", "address",
                            "postcode", "email", "url", "jj", "cs1"}) {
    page += std::string("<") + label + ">" + value + "</" + label + ">";
  }
  FieldTemplates t;
  t.ComName = "<name>(.*?)</name>";
  t.ComLxr = "<lxr>(.*?)</lxr>";
  t.ComZW = "<zw>(.*?)</zw>";
  t.ComJYFW = "<jyfw>(.*?)</jyfw>";
  t.ComTel = "<tel>(.*?)</tel>";
  t.ComFax = "<fax>(.*?)</fax>";
  t.commobile = "<mobile>(.*?)</mobile>";
  t.ComAddress = "<address>(.*?)</address>";
  t.ComPostCode = "<postcode>(.*?)</postcode>";
  t.ComEmail = "<email>(.*?)</email>";
  t.ComUrl = "<url>(.*?)</url>";
  t.jj = "<jj>(.*?)</jj>";
  t.cs[0] = "<cs1>(.*?)</cs1>";
  PatternCache patterns;
  // The empty address and fetcher keep this to plain matching on the built page.
  const Company company = CompanyTemplate(t, patterns).Extract(page, "", {});
  EXPECT_EQ(company.name.size(), 150u);
  EXPECT_EQ(company.lxr.size(), 30u);
  EXPECT_EQ(company.zw.size(), 50u);
  EXPECT_EQ(company.jyfw.size(), 150u);
  EXPECT_EQ(company.tel.size(), 50u);
  EXPECT_EQ(company.fax.size(), 50u);
  EXPECT_EQ(company.mobile.size(), 30u);
  EXPECT_EQ(company.address.size(), 255u);
  EXPECT_EQ(company.postcode.size(), 10u);
  EXPECT_EQ(company.email.size(), 150u);
  EXPECT_EQ(company.url.size(), 200u);
  // jj and cs[0] come back whole at 318 bytes, so any limit they have lies above that size.
  EXPECT_EQ(company.jj, value);
  EXPECT_EQ(company.cs[0], value);
}

TEST(CompanyTemplate, CountsMaximumLengthsInCp936Bytes) {
  // 100 copies of one Chinese character make 300 UTF-8 bytes but 200 CP936 bytes, against a name
  // limit of 150.
  std::string name;
  for (int i = 0; i < 100; ++i) {
    name += "恒";
  }
  FieldTemplates t;
  t.ComName = "<h1>(.*?)</h1>";
  PatternCache patterns;
  const Company company = CompanyTemplate(t, patterns).Extract("<h1>" + name + "</h1>", "", {});
  // 150 CP936 bytes hold 75 characters, which take 75 × 3 = 225 bytes in UTF-8. The cut counts
  // CP936 bytes, not the size of the string.
  EXPECT_EQ(text::Cp936Length(company.name), 150u);
  EXPECT_EQ(company.name.size(), 75u * 3u);
}

TEST(CompanyTemplate, GivesOneValuePerCompanyOnAListingPage) {
  FieldTemplates t;
  t.ComName = "<b>(.*?)</b>";
  t.ComTel = "<i>(.*?)</i>";
  t.ComUrl = "<u>(.*?)</u>";
  PatternCache patterns;
  // Each template matches on its own over the whole listing, so values are joined per field and
  // need not line up. The second company has no url and the third no tel, which leaves 3, 2 and 1
  // values.
  const Company company =
      CompanyTemplate(t, patterns)
          .Extract(
              "<b>甲公司</b><i>1</i><u>www.a.example.net</u><b>乙公司</b><i>2</i><b>丙公司</b>", "",
              {});
  EXPECT_EQ(company.name, "甲公司^乙公司^丙公司");
  EXPECT_EQ(company.tel, "1^2");
  EXPECT_EQ(company.url, "www.a.example.net");
}

TEST(CompanyTemplate, EmptiesAUrlThatLooksLikeNoAddress) {
  FieldTemplates t;
  t.ComName = "<b>(.*?)</b>";
  t.ComUrl = "<u>(.*?)</u>";
  PatternCache patterns;
  // The text holds no address, so the url check empties it.
  EXPECT_EQ(CompanyTemplate(t, patterns).Extract("<b>甲</b><u>暂无网址</u>", "", {}).url, "");
}

// Runs Extract on the UTF-8 company fixture with kAddress as its address and fetch_ as the
// fetcher. fetch_ records every requested address in fetched_ and answers with the contact
// fixture.
class SubPages : public ::testing::Test {
 protected:
  // Only the name template changes between cases: it carries the sub-page rule before "$$" and the
  // name template after it.
  Company Extract(const std::string& nameTemplate) {
    FieldTemplates t;
    t.ComName = nameTemplate;
    t.ComLxr = "<span>联系人：</span>(.*?)</li>";
    t.ComFax = "<dt>传真</dt><dd>(.*?)</dd>";
    t.ComPostCode = "<dt>邮编</dt><dd>(.*?)</dd>";
    t.ComUrl = "<dt>网址</dt><dd>(.*?)</dd>";
    PatternCache patterns;
    return CompanyTemplate(t, patterns).Extract(page_, kAddress, fetch_);
  }

  static constexpr const char* kAddress = "http://www.example.com/shop/58812/index.html";
  // The part before "$$" is matched on the page, and its whole match, resolved against kAddress,
  // becomes the address to fetch. The part after "$$" is the name template, which runs once the
  // fetched text has been appended.
  static constexpr const char* kContactRule =
      R"(/shop/\d+/contact\.html$$<div class="name">(.*?)</div>)";
  const std::string page_ = DecodePage(test::FixtureFile("pages/company_utf8.htm"), 1);
  std::vector<std::string> fetched_;
  // Every call returns the same contact page, whatever address is asked for.
  PageFetch fetch_ = [this](const std::string& address) {
    fetched_.push_back(address);
    return DecodePage(test::FixtureFile("pages/contact_utf8.htm"), 1);
  };
};

TEST_F(SubPages, AreFetchedAndAppendedBeforeTheFieldsAreMatched) {
  const Company company = Extract(kContactRule);
  // One link matched, so there is exactly one fetch, with the link's path resolved against the
  // host of kAddress.
  EXPECT_EQ(fetched_, std::vector<std::string>{"http://www.example.com/shop/58812/contact.html"});
  EXPECT_EQ(company.name, "深圳市新锐电子科技有限公司");
  EXPECT_EQ(company.lxr, "李小红 女士");
  // Fax and postcode come from the appended contact page, as the run without a fetcher shows for
  // fax.
  EXPECT_EQ(company.fax, "0755-26781235");
  EXPECT_EQ(company.postcode, "518057");
  EXPECT_EQ(company.url, "www.xinrui.test");
}

TEST_F(SubPages, TakeTheirAddressFromTheAddressTemplate) {
  // There are three "||" alternatives, each written as "pattern^address template", where (ID)
  // takes group 1 of the match. The first address is relative to the directory of kAddress and the
  // second is an absolute path. The third pattern finds nothing and so fetches nothing.
  Extract(
      "shop/(\\d+)/intro^contact.asp?shop=(ID)&amp;tab=(ID)||"
      "<a href=\"(/shop/\\d+/contact.html)\">^(ID)||"
      "no such link^x.htm$$<div class=\"name\">(.*?)</div>");
  EXPECT_EQ(fetched_, (std::vector<std::string>{
                          "http://www.example.com/shop/58812/contact.asp?shop=58812&amp;tab=58812",
                          "http://www.example.com/shop/58812/contact.html"}));
}

TEST_F(SubPages, AreNotFetchedWithoutAFetcher) {
  // Without a fetcher the rule is skipped, but the name template still runs on the main page. Name
  // is found, while fax, which only the contact page holds, stays empty.
  fetch_ = nullptr;
  const Company company = Extract(kContactRule);
  EXPECT_EQ(company.name, "深圳市新锐电子科技有限公司");
  EXPECT_EQ(company.fax, "");
}

TEST_F(SubPages, AFailingFetchEmptiesTheWholeRecord) {
  // A throwing fetch does not escape Extract; the record comes back empty, even for the name the
  // main page holds.
  fetch_ = [](const std::string&) -> std::string { throw std::runtime_error("gone"); };
  const Company company = Extract(kContactRule);
  EXPECT_EQ(company.name, "");
  EXPECT_EQ(company.lxr, "");
}

// Here the field templates are cell indexes into the block that ComName's "(SPLIT)" form captures
// and splits on the text after "(SPLIT)".
class SplitMode : public ::testing::Test {
 protected:
  Company Extract(const std::string& nameTemplate) {
    t_.ComName = nameTemplate;
    PatternCache patterns;
    return CompanyTemplate(t_, patterns).Extract(kPage, "", {});
  }

  // Split on "#", the row gives cells 0 to 5: name, contact, position, tel, an empty cell from
  // "##", and url. The trailing "#" adds no cell.
  static constexpr const char* kPage =
      "<h1>恒远集团</h1><p class=\"row\">长沙恒远机械设备有限公司#王建国#销售经理#"
      "0731-84561234##www.hengyuan.test#</p><p class=\"cs\">备注一</p>";
  FieldTemplates t_ = [] {
    FieldTemplates t;
    t.ComLxr = "1";
    // "x" is not an index and 9 is past the last cell, so these fall back to 2 and 3.
    t.ComZW = "x||2";
    t.ComTel = "9||3";
    t.ComFax = "4";
    t.ComUrl = "5";
    t.ComAddress = "6";
    t.cs[0] = "<p class=\"cs\">(.*?)</p>";
    return t;
  }();
};

TEST_F(SplitMode, FillsFieldsFromTheCellsOfTheBlock) {
  const Company company = Extract("<p class=\"row\">(.*?)</p>(SPLIT)#");
  EXPECT_EQ(company.name, "长沙恒远机械设备有限公司");
  EXPECT_EQ(company.lxr, "王建国");
  EXPECT_EQ(company.zw, "销售经理");
  EXPECT_EQ(company.tel, "0731-84561234");
  // Cell 4 exists but is empty, so fax is empty with no fallback.
  EXPECT_EQ(company.fax, "");
  EXPECT_EQ(company.url, "www.hengyuan.test");
  EXPECT_EQ(company.address, "");      // the trailing empty cell is not a cell
  EXPECT_EQ(company.cs[0], "备注一");  // custom fields are matched as in normal mode
}

TEST_F(SplitMode, TakesTheNameFromItsOwnTemplateWhenGiven) {
  // With a template after "||" the name comes from that template; an empty template falls back to
  // cell 0.
  EXPECT_EQ(Extract("<p class=\"row\">(.*?)</p>(SPLIT)#||<h1>(.*?)</h1>").name, "恒远集团");
  EXPECT_EQ(Extract("<p class=\"row\">(.*?)</p>(SPLIT)#||").name, "长沙恒远机械设备有限公司");
}

TEST_F(SplitMode, CutsTheNameToFiftyBytes) {
  // The block of 60 n's plus "#x" splits into a 60-byte cell and "x". In split mode the name keeps
  // 50 bytes, while lxr, which reads cell 0, is cut to its own 30-byte limit.
  t_.ComName = "<p>(.*?)</p>(SPLIT)#";
  t_.ComLxr = "0";
  PatternCache patterns;
  const Company company =
      CompanyTemplate(t_, patterns).Extract("<p>" + std::string(60, 'n') + "#x</p>", "", {});
  EXPECT_EQ(company.name, std::string(50, 'n'));
  EXPECT_EQ(company.lxr, std::string(30, 'n'));
}

TEST_F(SplitMode, GivesAnEmptyRecordWhenTheBlockIsMissing) {
  // With no <div> block every split field is empty, while cs[0] is still matched on the page.
  const Company company = Extract("<div>(.*?)</div>(SPLIT)#");
  EXPECT_EQ(company.name, "");
  EXPECT_EQ(company.lxr, "");
  EXPECT_EQ(company.cs[0], "备注一");
}

TEST(CompanyTemplate, SurvivesPagesWithInvalidUtf8) {
  PatternCache patterns;
  const CompanyTemplate engine(YellowPagesEngine(), patterns);
  // The raw GB2312 bytes, never decoded: no value may run across an invalid sequence.
  const std::string raw = test::FixtureFile("pages/company_gb2312.htm");
  // The name's Chinese bytes are not valid UTF-8, so neither alternative yields it, while the
  // ASCII email still matches.
  const Company company = engine.Extract(raw, "", {});
  EXPECT_EQ(company.name, "");
  EXPECT_EQ(company.email, "sales@hengyuan.test");
  // Each alternative's value holds an invalid byte, so both fail and the name stays empty.
  const Company mixed = engine.Extract("<h1 class=\"comname\">a\xFF</h1><h2>b\xC3</h2>", "", {});
  EXPECT_EQ(mixed.name, "");
}

}  // namespace
}  // namespace qorvane::harvest
