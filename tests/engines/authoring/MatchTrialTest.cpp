/*
 * Tests template matching for the editor's match trial. MatchTemplates applies each template row
 * to a page and gives one cleaned result per row. RunMatchTrial trims the test address, fetches
 * the page through a PageFetch, decodes it by the draft's encoding and matches it. The fetch tests
 * use a loopback server that serves the same heading as GBK bytes and as UTF-8 bytes.
 */
#include <gtest/gtest.h>

#include "base/Cp936.h"
#include "engines/authoring/MatchTrial.h"
#include "store/Engine.h"
#include "support/HttpServer.h"

namespace qorvane::engines {
namespace {

using test::HttpServer;

// Every row is on field cs1, so only the template text differs between rows.
std::vector<FieldTemplate> Rows(const std::vector<std::string>& texts) {
  std::vector<FieldTemplate> rows;
  for (const std::string& text : texts) {
    rows.push_back({.id = 0, .fieldName = "cs1", .caption = {}, .keywords = {}, .text = text});
  }
  return rows;
}

TEST(MatchTrial, EveryTemplateIsMatchedByTheTemplateRulesAndCleaned) {
  // The <b></b> item cleans to an empty value, which keeps its place between the carets, and the
  // 9000-character x run tests the 8000-byte cut.
  const std::string page =
      "<h1>Acme 公司</h1>\r\n<td>电话：0571-1\r\n</td><li>a1</li><li><b></b></li><li>a3</li>"
      "名称[Beta]结束<p>" +
      std::string(9000, 'x') + "</p>";
  struct Case {
    const char* what;
    std::string fieldTemplate;
    std::string result;
  };
  const Case cases[] = {
      {"first alternative fails", "<h2>(.*?)</h2>||<h1>(.*?)</h1>", "Acme 公司"},
      {"stored line breaks", R"(电话：(\S+)#13#10)", "0571-1"},
      {"every match, empty ones holding their place", "<li>(.*?)</li>", "a1^^a3"},
      {"start and end text", "名称[(:SP:)]结束", "Beta"},
      {"a value cut to 8000 bytes", "<p>(x+)</p>", std::string(8000, 'x')},
      {"a pattern that does not compile", "<h1>(.*", ""},
      {"an empty template", "", ""},
  };
  std::vector<std::string> templates;
  for (const Case& c : cases) {
    templates.push_back(c.fieldTemplate);
  }
  // All cases run as rows of one call, so results line up with cases by index, and a row that
  // fails to compile leaves the others' results in place.
  const std::vector<std::string> results = MatchTemplates(page, Rows(templates));
  ASSERT_EQ(results.size(), std::size(cases));
  for (std::size_t i = 0; i < results.size(); ++i) {
    EXPECT_EQ(results[i], cases[i].result) << cases[i].what;
  }
  // An empty page still gives one result per row.
  EXPECT_EQ(MatchTemplates("", Rows({"(.*)"})), std::vector<std::string>{""});
}

class MatchTrialFetch : public ::testing::Test {
 protected:
  MatchTrialFetch() {
    server_.Route("/gbk.htm", [](const HttpServer::Request&) {
      return HttpServer::Response(200, text::Utf8ToCp936("<h1>杭州公司</h1>"));
    });
    server_.Route("/utf8.htm", [](const HttpServer::Request&) {
      return HttpServer::Response(200, "<h1>杭州公司</h1>");
    });
    options_.timeoutSeconds = 5;
    draft_.templates = Rows({"<h1>(.*?)</h1>"});
    draft_.cookie = "sid=7";
  }

  std::vector<std::string> Trial(const std::string& path) {
    // The address goes in padded with blanks to show that the trial trims it.
    const MatchTrialOutcome outcome =
        RunMatchTrial(" " + server_.Url(path) + " ", draft_, LivePageFetch(options_));
    EXPECT_FALSE(outcome.problem);
    return outcome.results;
  }

  HttpServer server_;
  harvest::FetchOptions options_;
  EngineDraft draft_;
};

TEST_F(MatchTrialFetch, ThePageIsFetchedByTheRefererSwitchAndDecodedByTheEncoding) {
  EXPECT_EQ(Trial("/gbk.htm"), std::vector<std::string>{"杭州公司"});
  HttpServer::Request request = server_.LastRequest("/gbk.htm");
  // With the referer switch off, the request carries no Referer header at all, and the draft's
  // default encoding reads the GBK bytes.
  EXPECT_FALSE(request.Header("Referer"));
  EXPECT_EQ(request.Header("Cookie"), "sid=7");

  // With referer on the page goes by the socket route, and bm 1 reads it as UTF-8.
  draft_.referer = true;
  draft_.bm = 1;
  EXPECT_EQ(Trial("/utf8.htm"), std::vector<std::string>{"杭州公司"});
  request = server_.LastRequest("/utf8.htm");
  EXPECT_EQ(request.Header("Referer"), "");  // the socket request, its referer left empty
  EXPECT_EQ(request.Header("Cookie"), "sid=7");
}

TEST_F(MatchTrialFetch, AnAutomaticEngineReadsEachPageByWhatItSaysOnEitherRoute) {
  // UTF-8 bytes the server declares as GBK: only its word tells them from a UTF-8 page.
  server_.Route("/declared.htm", [](const HttpServer::Request&) {
    return HttpServer::Response(200, "<h1>杭州公司</h1>",
                                "Content-Type: text/html; charset=gbk\r\n");
  });
  server_.Route("/%E5%85%AC%E5%8F%B8.htm", [](const HttpServer::Request&) {
    return HttpServer::Response(200, text::Utf8ToCp936("<h1>杭州公司</h1>"));
  });
  draft_.bm = store::kEncodingAuto;
  const std::vector<std::string> company{"杭州公司"};
  for (const bool referer : {false, true}) {
    draft_.referer = referer;
    EXPECT_EQ(Trial("/gbk.htm"), company) << referer;
    EXPECT_EQ(Trial("/utf8.htm"), company) << referer;
    // The server's charset wins over the bytes, so the UTF-8 bytes are read as GBK, which is what
    // Cp936ToUtf8 of the text gives.
    EXPECT_EQ(Trial("/declared.htm"), std::vector{text::Cp936ToUtf8("杭州公司")}) << referer;
    // Its addresses go out in UTF-8.
    EXPECT_EQ(Trial("/公司.htm"), company) << referer;
  }
}

TEST_F(MatchTrialFetch, AnEmptyAddressFetchesNothingAndAFailedPageGivesEmptyResults) {
  int fetches = 0;
  // Counts the calls and answers every request with an empty page.
  const PageFetch counting = [&fetches](const PageRequest&) {
    ++fetches;
    return harvest::FetchedPage();
  };
  // A blank address is refused, naming the match test page and its address box, before any fetch.
  const MatchTrialOutcome refused = RunMatchTrial(" \t", draft_, counting);
  EXPECT_EQ(refused.problem,
            (DraftProblem{kTestAddressEmpty, EditorPage::MatchTest, EditorBox::TestAddress}));
  EXPECT_EQ(fetches, 0);

  // A fetch that brings nothing still gives one empty result per template row.
  const MatchTrialOutcome failed = RunMatchTrial("http://a.example/", draft_, counting);
  EXPECT_EQ(fetches, 1);
  EXPECT_EQ(failed.results, std::vector<std::string>{""});
}

}  // namespace
}  // namespace qorvane::engines
