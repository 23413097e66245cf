// qorvane-cli test-template on text files and on pages of a server on the loopback
// interface, fetched with the AppDir's settings.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/CliRun.h"
#include "base/Cp936.h"
#include "store/Settings.h"
#include "support/HttpServer.h"
#include "support/StoreFixture.h"

namespace qorvane::app {
namespace {

using test::CliRun;
using test::HttpServer;
using test::RunCli;

// Template shared by the page tests: each match's (\d+) takes the digits between the label and
// <br>, so the two matches on the GBK page print as "12345^678".
constexpr const char* kPhone = R"(电话：(\d+)<br>)";

// The two routes carry the same kind of text, one as CP936 bytes and one left as UTF-8, so
// decoding a page with the wrong encoding fails the phone template.
class TemplateTestCommand : public ::testing::Test {
 protected:
  TemplateTestCommand() {
    server_.Route("/gbk/page.htm", [](const auto&) {
      return HttpServer::Response(200, text::Utf8ToCp936("电话：12345<br>电话：678<br>"));
    });
    server_.Route("/utf8/page.htm",
                  [](const auto&) { return HttpServer::Response(200, "电话：90<br>"); });
  }

  // Prepends the subcommand so each case lists only its own options, then runs against the
  // fixture's AppDir.
  CliRun Run(std::vector<std::string> args) {
    args.insert(args.begin(), "test-template");
    return RunCli(fixture_, std::move(args));
  }

  // Always writes the name text.htm, so each call overwrites the last content and returns the same
  // path.
  std::string TextFile(const std::string& content) {
    fixture_.Dir().Write("text.htm", content);
    return fixture_.Dir().File("text.htm");
  }

  test::StoreFixture fixture_;
  HttpServer server_;
};

// Matches are joined by '^': three matches of "a" without a group print "^^", which is three empty
// captures. With "||" the second alternative still yields its capture ("7"). "#10" stands for the
// line feed around the captured line. A template that cannot compile ("a(") is reported as a match
// failure with status 1, the same as one that finds nothing.
TEST_F(TemplateTestCommand, PrintsTheCapturesOfATextFileOrMatchFailure) {
  const struct {
    std::string text;
    std::string templateText;
    const char* printed;
    int status;
  } cases[] = {
      {"电话：12345<br>\n电话：678<br>", kPhone, "12345^678\n", 0},
      {"x B7", R"(A(\d+)||B(\d+))", "7\n", 0},
      {"a a a", "a", "^^\n", 0},
      {"名称\n甲公司\n", "名称#10(.+?)#10", "甲公司\n", 0},
      {"ab", "a", "匹配失败\n", 1},
      {"ab", "a(", "匹配失败\n", 1},
  };
  for (const auto& c : cases) {
    const CliRun run = Run({"--text", TextFile(c.text), "--template", c.templateText});
    EXPECT_EQ(run.out, c.printed) << c.templateText;
    EXPECT_EQ(run.status, c.status) << c.templateText << run.err;
  }
}

// Without --utf8 the page is decoded as CP936. --auto decodes both the GBK and the UTF-8 page
// correctly, by either fetch method.
TEST_F(TemplateTestCommand, FetchesThePageByEitherMethodInTheChosenEncoding) {
  const struct {
    std::vector<std::string> options;
    const char* path;
    const char* printed;
  } cases[] = {
      {{}, "/gbk/page.htm", "12345^678\n"},
      {{"--socket"}, "/gbk/page.htm", "12345^678\n"},
      {{"--utf8"}, "/utf8/page.htm", "90\n"},
      {{"--utf8", "--socket"}, "/utf8/page.htm", "90\n"},
      {{"--auto"}, "/gbk/page.htm", "12345^678\n"},
      {{"--auto", "--socket"}, "/utf8/page.htm", "90\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"--url", server_.Url(c.path), "--template", kPhone};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const CliRun run = Run(args);
    EXPECT_EQ(run.out, c.printed) << c.path;
    EXPECT_EQ(run.status, 0) << run.err;
    // Only the socket method sends the page's folder as referer.
    const bool socket =
        std::find(c.options.begin(), c.options.end(), "--socket") != c.options.end();
    // Worked example: for "/gbk/page.htm" rfind('/') is 4, so substr(0, 5) gives "/gbk/", and the
    // expected referer is the server URL of that folder.
    const std::string folder = std::string(c.path).substr(0, std::string(c.path).rfind('/') + 1);
    // value_or("none") lets an absent header match the "none" expected for fetches without
    // --socket.
    EXPECT_EQ(server_.LastRequest(c.path).Header("Referer").value_or("none"),
              socket ? server_.Url(folder) : "none")
        << c.path;
  }
}

TEST_F(TemplateTestCommand, FetchesThroughTheProgramsProxyWhenItIsOn) {
  // These settings turn the proxy on and point it at the loopback server itself, so the test
  // server also acts as the proxy.
  store::WriteSetting(fixture_.Stores(), "Pory", "1");
  store::WriteSetting(fixture_.Stores(), "PoryAddress", "127.0.0.1");
  store::WriteSetting(fixture_.Stores(), "PoryPort", std::to_string(server_.Port()));
  // A request through a proxy names the whole address.
  const std::string address = "http://directory.invalid/page.htm";
  // The route is keyed by the full address because a proxied request names it. The .invalid host
  // cannot be resolved, so printing "1" shows the fetch went through the proxy.
  server_.Route(address, [](const auto&) { return HttpServer::Response(200, "电话：1<br>"); });
  const CliRun run = Run({"--url", address, "--utf8", "--template", kPhone});
  EXPECT_EQ(run.out, "1\n") << run.err;
}

TEST_F(TemplateTestCommand, AnUnreachablePageIsMatchFailure) {
  // Port 1 on loopback is taken as unreachable. A failed fetch is reported as a match failure with
  // status 1 rather than as an error message.
  const CliRun run = Run({"--url", "http://127.0.0.1:1/page.htm", "--template", "(.*)"});
  EXPECT_EQ(run.out, "匹配失败\n");
  EXPECT_EQ(run.status, 1);
}

// Usage errors exit 2 and an unreadable text file exits 1; in every case stdout stays empty.
// Whitespace-only input or template counts as empty and is refused.
TEST_F(TemplateTestCommand, RefusesBadInputWithAReason) {
  const std::string blank = TextFile(" \r\n\t");
  // This is the same path that blank returned, since TextFile always writes text.htm. The cases
  // that use it fail on their arguments before its content matters.
  const std::string text = fixture_.Dir().File("text.htm");
  const struct {
    std::vector<std::string> args;
    const char* reason;
    int status;
  } cases[] = {
      {{"--template", "(x)"}, "give one of --text FILE and --url URL", 2},
      {{"--text", text, "--url", "http://a/", "--template", "(x)"}, "give one of", 2},
      {{"--text", text, "--socket", "--template", "(x)"},
       "--socket, --utf8 and --auto go with --url",
       2},
      {{"--url", "http://a/", "--utf8", "--auto", "--template", "(x)"},
       "give one of --utf8 and --auto",
       2},
      {{"--text", text}, "--template TEXT is needed", 2},
      {{"--text"}, "--text needs a value", 2},
      {{"--text", text, "--template", "(x)", "--verbose"}, "unexpected argument --verbose", 2},
      {{"--text", blank, "--template", " \t"}, "输入字符不能为空", 2},
      {{"--url", "http://127.0.0.1:1/", "--template", " "}, "采集模板不能为空", 2},
      {{"--text", fixture_.Dir().File("missing.htm"), "--template", "(x)"}, "cannot read", 1},
  };
  for (const auto& c : cases) {
    const CliRun run = Run(c.args);
    EXPECT_EQ(run.status, c.status) << c.reason;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "") << c.reason;
  }
  // None of the cases addresses server_, so this confirms that no stray request reached it.
  EXPECT_TRUE(server_.Requests().empty());
}

// A page fetch needs the stores of AppDir, which hold the fetch settings. An empty folder fails
// with status 1 before any request leaves.
TEST_F(TemplateTestCommand, APageTestNeedsTheStoresOfAppDir) {
  const test::TempDir empty;
  const CliRun run = RunCli(empty.Path(), {"test-template", "--url", server_.Url("/utf8/page.htm"),
                                           "--template", kPhone});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("cannot open the stores"), std::string::npos) << run.err;
  EXPECT_TRUE(server_.Requests().empty());
}

}  // namespace
}  // namespace qorvane::app
