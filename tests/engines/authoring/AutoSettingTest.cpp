/*
 * Tests RunAutoSetting, which fetches a draft's category page, then a list page, follows the
 * company link the list template finds, and derives a page count and templates for blank fields. A
 * local HTTP server serves fixed pages encoded as CP936. The fixture builds a new engine draft
 * pointing at those pages, with a page-numbered list address, a pattern||link list template and a
 * preset company-name template. The outcome stays apart from the draft until ApplyTo copies it in.
 * RunMatchTrial then checks that the derived templates find their values.
 */
#include <gtest/gtest.h>

#include "base/Cp936.h"
#include "engines/authoring/AutoSetting.h"
#include "engines/authoring/MatchTrial.h"
#include "store/Settings.h"
#include "support/HttpServer.h"
#include "support/StoreFixture.h"

namespace qorvane::engines {
namespace {

using test::HttpServer;

class AutoSettingTest : public ::testing::Test {
 protected:
  AutoSettingTest() {
    // The category page must return text; /empty.htm serves an empty body for the failure case.
    Serve("/index.htm", "<html>home</html>");
    Serve("/empty.htm", "");
    // The list page carries the count 12, one company link and a fax label, which is used only
    // when no link is found.
    Serve("/list_1.htm", "<p>共 12 页</p><a href=\"/co/7.htm\">Acme</a><td>传真：0571-2</td>");
    Serve("/co/7.htm", "<h1>Acme</h1><td>联系人：</td><td>王先生</td><td>电话：0571-88886666</td>");
    options_.timeoutSeconds = 5;
    draft_ = NewEngineDraft(fixture_.Stores(), false, 1, kNoCategory);
    draft_.categoryPage = server_.Url("/index.htm");
    draft_.listAddress = server_.Url("/list_<(PAGENUM)*1>.htm") + "^http://b.example/";
    // The part before || captures the company id from the list page; the part after builds the
    // company address with (ID) replaced.
    draft_.listTemplate = R"(href="/co/(\d+)\.htm"||/co/(ID).htm)";
    FindTemplateRow(draft_.templates, "ComName")->text = "<h1>(.*?)</h1>";
  }

  // The site writes CP936, as the draft's encoding says.
  void Serve(const std::string& path, const std::string& text) {
    // The body is converted once when the route is set, and every request gets it with status 200.
    server_.Route(path, [body = text::Utf8ToCp936(text)](const HttpServer::Request&) {
      return HttpServer::Response(200, body);
    });
  }

  AutoSettingOutcome Run(const EngineDraft& draft) {
    // The page-count rules come from the maxpagecs setting, empty by default.
    return RunAutoSetting(draft, store::ReadSetting(fixture_.Stores(), "maxpagecs", ""),
                          LivePageFetch(options_));
  }

  static std::string Template(const EngineDraft& draft, std::string_view field) {
    return FindTemplateRow(draft.templates, field)->text;
  }

  test::StoreFixture fixture_;
  HttpServer server_;
  harvest::FetchOptions options_;
  EngineDraft draft_;
};

TEST_F(AutoSettingTest, FillsThePageCountAndOnlyBlankTemplatesFromTheFirstCompanyPage) {
  const AutoSettingOutcome outcome = Run(draft_);
  EXPECT_FALSE(outcome.problem);
  EXPECT_EQ(outcome.pageCount, "12");
  // The category page is the first request made.
  EXPECT_EQ(server_.Requests().front().Path(), "/index.htm");
  EngineDraft draft = draft_;
  outcome.ApplyTo(draft);
  EXPECT_TRUE(draft.templatesDerived);
  EXPECT_EQ(draft.pageCount, "12");
  // This template was not blank, so it is kept as typed; ComFax and cs1 stay blank because the
  // company page has no label for them.
  EXPECT_EQ(Template(draft, "ComName"), "<h1>(.*?)</h1>");
  EXPECT_EQ(Template(draft, "ComLxr"), R"(联系人：</td><td>(\S+)</td><t)");
  EXPECT_EQ(Template(draft, "ComTel"), R"(电话：(\S+)<)");
  EXPECT_EQ(Template(draft, "ComFax"), "");
  EXPECT_EQ(Template(draft, "cs1"), "");

  // The derived templates find the values on the page they came from.
  const std::vector<std::string> values =
      RunMatchTrial(server_.Url("/co/7.htm"), draft, LivePageFetch(options_)).results;
  EXPECT_EQ(values[0], "Acme");
  EXPECT_EQ(values[1], "王先生");
  EXPECT_EQ(values[4], "0571-88886666");
}

TEST_F(AutoSettingTest, WithoutALinkTheListPageItselfIsAnalysedAndAPageCountTypedStays) {
  // This pattern matches no link on the list page, so the list page itself is analysed: its fax
  // label gives a fax template, and no contact template results.
  draft_.listTemplate = R"(href="/shop/(\d+)\.htm")";
  draft_.pageCount = "3";
  const AutoSettingOutcome outcome = Run(draft_);
  // A page count already typed means the outcome carries none to overwrite it.
  EXPECT_FALSE(outcome.pageCount);
  outcome.ApplyTo(draft_);
  EXPECT_EQ(draft_.pageCount, "3");
  EXPECT_EQ(Template(draft_, "ComFax"), R"(传真：(\S+)<)");
  EXPECT_EQ(Template(draft_, "ComLxr"), "");
}

TEST_F(AutoSettingTest, ACategoryPageThatGivesNothingChangesNothing) {
  draft_.categoryPage = server_.Url("/empty.htm");
  const AutoSettingOutcome outcome = Run(draft_);
  EXPECT_TRUE(outcome.categoryPageFailed);
  EngineDraft draft = draft_;
  outcome.ApplyTo(draft);
  EXPECT_EQ(draft.pageCount, "");
  EXPECT_FALSE(draft.templatesDerived);
  for (std::size_t row = 0; row < draft.templates.size(); ++row) {
    EXPECT_EQ(draft.templates[row].text, draft_.templates[row].text);
  }
  // The run stops after the failed category request without fetching the list page.
  EXPECT_EQ(server_.Requests().size(), 1U);
}

TEST_F(AutoSettingTest, RefusesWithoutListAddressOrListTemplate) {
  EngineDraft noAddress = draft_;
  // An address of spaces alone counts as empty.
  noAddress.listAddress = " ";
  EXPECT_EQ(Run(noAddress).problem,
            (DraftProblem{kAutoListAddressEmpty, EditorPage::Engine, EditorBox::ListAddress}));
  EngineDraft noTemplate = draft_;
  noTemplate.listTemplate = "";
  EXPECT_EQ(Run(noTemplate).problem,
            (DraftProblem{kAutoListTemplateEmpty, EditorPage::Engine, EditorBox::ListTemplate}));
  // Both refusals happen before any page is fetched.
  EXPECT_TRUE(server_.Requests().empty());
}

TEST(PageCountFromRules, TheFirstRuleThatMatchesGivesTheDigitsOfItsGroup) {
  const std::string rules = R"(共(\d+)页,第\d+/(\S+)页,(nothing))";
  // Rules are comma-separated and tried in order, so the first rule gives 9 although the second
  // also matches. A match without a number gives 1, and no match or no rules gives an empty
  // string.
  EXPECT_EQ(PageCountFromRules("第2/3页 共9页", rules), "9");
  EXPECT_EQ(PageCountFromRules("第2/x页", rules), "1");
  EXPECT_EQ(PageCountFromRules("no count", rules), "");
  EXPECT_EQ(PageCountFromRules("共9页", ""), "");
}

}  // namespace
}  // namespace qorvane::engines
