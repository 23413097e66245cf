/*
 * Checks DeriveFieldTemplates. It takes two company pages, the row keywords, the three value word
 * lists, a flag, a log callback and a template slot for each row. For each row whose label appears
 * on both pages with differing text after it, it writes a pattern made of the label context plus a
 * capture group. A fixture wraps each body with a distinct title, starts from earlier_ templates
 * and collects the log lines. A final test builds templates from two demo-site company pages,
 * using the stored rows and word lists, and reads a third page's values with harvest::Pattern.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engines/authoring/EngineDraft.h"
#include "engines/wizard/FieldTemplateAnalysis.h"
#include "engines/wizard/WizardWordLists.h"
#include "harvest/template/Pattern.h"
#include "support/StoreFixture.h"
#include "tools/demo/DemoSite.h"

namespace qorvane::engines {
namespace {

// Rows as the editor lists them: name, contact, title, telephone, address.
const std::vector<std::string> kRowKeywords{"公司名称", "联系人", "职务", "电话", "地址"};
// The three lists are, in order, company-name words, contact words and job-title words, matching
// the stored lists used in the demo-site test.
const ValueWords kWords{{"公司"}, {"先生"}, {"经理"}};

class FieldTemplateAnalysisTest : public ::testing::Test {
 protected:
  // earlier_ is copied and resized to one slot per row, so an empty earlier_ still gives every row
  // an empty slot. The log is cleared so that each call's lines stand alone.
  std::vector<std::string> Derive(const std::string& bodyA, const std::string& bodyB) {
    std::vector<std::string> templates = earlier_;
    templates.resize(kRowKeywords.size());
    log_.clear();
    DeriveFieldTemplates(
        "<title>A</title>" + bodyA, "<title>B</title>" + bodyB, kRowKeywords, kWords, false,
        [this](const std::string& line) { log_.push_back(line); }, templates);
    return templates;
  }

  bool Logged(const std::string& line) const {
    return std::find(log_.begin(), log_.end(), line) != log_.end();
  }

  std::vector<std::string> earlier_;
  std::vector<std::string> log_;
};

TEST_F(FieldTemplateAnalysisTest, TurnsTheTextAfterALabelIntoAGroup) {
  struct Case {
    const char* what;
    std::string bodyA;
    std::string bodyB;
    std::size_t row;
    std::string result;
  };
  // A template is the escaped label text, any text between the label and the value kept literally,
  // a group chosen by the value's word count, and then the text up to the next closing tag's name
  // without its '>'.
  const Case cases[] = {
      {"label and number in one text", "<td>电话：0731-88886666</td></tr>",
       "<td>电话：0755-12345678</td></tr>", 3, R"(电话：(\S+)</td)"},
      {"a blank text between label and value is passed over",
       "<td>电话</td><td> </td><td>0731-1</td>", "<td>电话</td><td> </td><td>0755-2</td>", 3,
       R"(电话</td><td> </td><td>(\S+)</td)"},
      {"a line break between label and value, as the site sent it",
       "<td>电话</td>\n<td>0731-1</td>", "<td>电话</td>\n<td>0755-2</td>", 3,
       "电话</td>\n<td>(\\S+)</td"},
      {"the same text after the label gives nothing", "<td>电话：暂无号码</td>",
       "<td>电话：暂无号码</td>", 3, ""},
      {"three blanks in the value", "<td>地址：湖南 长沙 天心区 某路</td>",
       "<td>地址：广东 深圳 南山区 某路</td>", 4, "地址：(:SP:)</td"},
      {"a bracket in the label is escaped", "<td>(电话：0731-1)</td>", "<td>(电话：0755-2)</td>", 3,
       R"(\(电话：(\S+)</td)"},
      {"a label missing from page B", "<td>电话：0731-1</td>", "<td>传真：0755-2</td>", 3, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Derive(c.bodyA, c.bodyB)[c.row], c.result) << c.what;
    // A row's success line is logged exactly when its template is non-empty, and the completion
    // line is logged after every run.
    EXPECT_EQ(Logged("模板" + std::to_string(c.row) + "匹配成功!"), !c.result.empty()) << c.what;
    EXPECT_TRUE(Logged("模板匹配完成!")) << c.what;
  }
}

TEST_F(FieldTemplateAnalysisTest, KeepsATemplateOfAnEarlierRun) {
  // A slot already filled by an earlier run keeps its template even though both pages would give a
  // new one.
  earlier_ = {"", "", "", "电话(\\S+)"};
  EXPECT_EQ(Derive("<td>电话：0731-1</td>", "<td>电话：0755-2</td>")[3], "电话(\\S+)");
}

// No label names row 0, so the company name is found by its company word. Its template keeps six
// characters on each side, "iv><p>" and "</p><h". The log shows a repair pass after completion
// that tries rows 0, 1 and 2, one for each word list.
TEST_F(FieldTemplateAnalysisTest, FindsTheCompanyNameByItsWordsWhenNoLabelGaveIt) {
  const std::vector<std::string> templates =
      Derive("<div>x</div><p>长沙某某有限公司</p><hr>", "<div>y</div><p>株洲某某公司</p><hr>");
  EXPECT_EQ(templates[0], R"(iv><p>(\S+)</p><h)");
  const std::vector<std::string> repairLines{
      "模板匹配完成!",  "正在修补匹配模板0!", "模板0匹配成功!", "正在修补匹配模板1!",
      "模板1匹配失败!", "正在修补匹配模板2!", "模板2匹配失败!",
  };
  EXPECT_EQ(log_, repairLines);
}

// In each case the word match for row 0 is rejected: page B holds the same value, the name is
// short, page B matches twice, or the name has three words.
TEST_F(FieldTemplateAnalysisTest, PassesWordNodesThatPageBSharesOrThatMatchTwice) {
  struct Case {
    const char* what;
    std::string bodyA;
    std::string bodyB;
  };
  const Case cases[] = {
      {"the same name on page B", "<div>x</div><p>长沙某某有限公司</p>",
       "<div>y</div><p>长沙某某有限公司</p>"},
      {"a name of 5 bytes", "<div>x</div><p>a公司</p><hr>", "<div>y</div><p>b公司</p><hr>"},
      {"two matches on page B", "<div>x</div><p>长沙某某有限公司</p><hr>",
       "<div>y</div><p>株洲某某公司</p><hr>\r\n<div>y</div><p>湘潭某公司</p><hr>"},
      {"a name of three words", "<div>x</div><p>长沙 某某 公司</p><hr>",
       "<div>y</div><p>株洲 公司</p><hr>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Derive(c.bodyA, c.bodyB)[0], "") << c.what;
    EXPECT_TRUE(Logged("模板0匹配失败!")) << c.what;
  }
}

// Empty pages leave every slot empty and do not fail.
TEST_F(FieldTemplateAnalysisTest, EmptyPagesGiveNoTemplate) {
  std::vector<std::string> templates(kRowKeywords.size());
  DeriveFieldTemplates(
      "", "", kRowKeywords, kWords, false, [](const std::string&) {}, templates);
  EXPECT_EQ(templates, std::vector<std::string>(kRowKeywords.size()));
}

// Returns an empty page when no demo page has the path, which the third-page assertion guards
// against.
std::string DemoPage(const std::string& path) {
  for (const demo::DemoPage& page : demo::DemoSitePages()) {
    if (page.path == path) {
      return page.body;
    }
  }
  return {};
}

// Two company pages of the demo site with the shipped field rows and word lists: the
// templates read a third company's values.
TEST(FieldTemplateAnalysisOnTheDemoSite, TemplatesFromTwoPagesReadAThird) {
  // The rows come from the stores fixture, so row numbers here follow the stored rows, not
  // kRowKeywords.
  test::StoreFixture fixture;
  std::vector<std::string> rowKeywords;
  for (const FieldTemplate& row : LoadFieldTemplateRows(fixture.Stores())) {
    rowKeywords.push_back(row.keywords);
  }
  const ValueWords words{ReadWordList(fixture.Stores(), kCompanyNameWords),
                         ReadWordList(fixture.Stores(), kContactWords),
                         ReadWordList(fixture.Stores(), kJobTitleWords)};
  std::vector<std::string> templates(rowKeywords.size());
  DeriveFieldTemplates(
      DemoPage("/u8/com/3001.htm"), DemoPage("/u8/com/3002.htm"), rowKeywords, words, false,
      [](const std::string&) {}, templates);

  const std::string third = DemoPage("/u8/com/3003.htm");
  ASSERT_FALSE(third.empty());
  const struct {
    std::size_t row;
    const char* value;
  } expected[] = {
      {1, "李文斌 先生"},
      {2, "董事长"},
      {3, "开关电源、LED驱动电源、电子元器件"},
      {4, "021-60215047"},
      {5, "18602833361"},
      {6, "021-60215048"},
      {7, "上海市闵行区春东路107号"},
      {8, "200059"},
      {9, "market@lixindzkj.test"},
  };
  // Each template must match the third page, and its first group must equal that row's value
  // there.
  for (const auto& e : expected) {
    const auto match = harvest::Pattern(templates[e.row]).FindFirst(third);
    ASSERT_TRUE(match) << e.row << " " << templates[e.row];
    EXPECT_EQ(match->group1, e.value) << e.row << " " << templates[e.row];
  }
  EXPECT_EQ(templates[4], R"(电话：</span>(\S+)</li)");
}

}  // namespace
}  // namespace qorvane::engines
