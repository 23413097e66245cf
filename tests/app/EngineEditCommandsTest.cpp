// qorvane-cli new-engine and edit-engine on a real AppDir: what they store, and how the
// editor's checks and bad arguments are refused with nothing changed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CliRun.h"
#include "engines/authoring/DraftValidation.h"
#include "store/Cipher.h"
#include "store/InstallConfig.h"
#include "support/StoreDump.h"
#include "support/StoreFixture.h"

namespace qorvane::app {
namespace {

using store::StoreId;
using test::CliRun;
using test::RunCli;

class EngineEditCommandsTest : public ::testing::Test {
 protected:
  store::Stores& stores() { return fixture_.Stores(); }

  // Runs the command and returns the id it printed.
  int Saved(const std::vector<std::string>& args) {
    const CliRun run = RunCli(fixture_, args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // std::stoi skips leading whitespace and stops at the first non-digit, such as the newline;
    // output that does not start with a number makes it throw, which fails the test.
    return std::stoi(run.out);
  }

  // The stored text of a column; the query is closed again, so the program can write.
  std::string Stored(int id, const std::string& column) {
    const store::Query row =
        stores().OpenMainQuery("select " + column + " from engine where id=?", {id});
    // A missing row gives a marker text instead of reading a row that is not there, so a failed
    // assertion shows that the engine is absent.
    return row.Eof() ? "<no engine>" : row.Text(0);
  }

  // Dumps the whole engine store, so a test can compare it before and after a run of commands.
  std::string Dump() { return test::DumpStore(stores().Db(StoreId::Engine)); }

  // The default install key, used to decipher ComName, which the tests show is stored enciphered
  // while ComTel is stored as typed.
  const std::string key_ = store::InstallConfig{}.engineFieldKey;
  test::StoreFixture fixture_;
};

TEST_F(EngineEditCommandsTest, NewEngineStoresEveryBoxAndEditEngineChangesOnlyWhatIsGiven) {
  // The name is padded with spaces, and --referer takes no value, so --cookie follows it directly.
  const int id = Saved({"new-engine",
                        "--category",
                        "1",
                        "--name",
                        " 黄页网 ",
                        "--list-url",
                        "http://a.example/list_(PAGENUM).htm",
                        "--list-template",
                        R"t(href="(/co/\d+\.htm)")t",
                        "--field",
                        "ComName=<h1>(.*?)</h1>",
                        "--field",
                        R"(comtel=电话：(\S+)#13#10)",
                        "--page-count",
                        "9",
                        "--note",
                        "批发",
                        "--encoding",
                        "utf8",
                        "--referer",
                        "--cookie",
                        "sid=1"});
  // The spaces around the name were trimmed before it was stored.
  EXPECT_EQ(Stored(id, "name"), "黄页网");
  EXPECT_EQ(Stored(id, "dq"), "1");
  EXPECT_EQ(Stored(id, "bz"), "0");
  EXPECT_EQ(Stored(id, "zdy"), "1");
  EXPECT_EQ(Stored(id, "pagecount"), "9");
  // The encoding is stored as a number in bm: utf8 gives 1 here, and auto gives 2 after the edit
  // below.
  EXPECT_EQ(Stored(id, "bm"), "1");
  EXPECT_EQ(Stored(id, "refererbz"), "1");
  EXPECT_EQ(Stored(id, "cookie"), "sid=1");
  EXPECT_EQ(Stored(id, "note"), "批发");
  EXPECT_EQ(Stored(id, "tabletemplate"), R"t(href="(/co/\d+\.htm)")t");
  EXPECT_EQ(store::DecipherField(Stored(id, "ComName"), key_), "<h1>(.*?)</h1>");
  // The field name was given in lower case but still lands in the ComTel column, with its text,
  // #13#10 included, kept as typed.
  EXPECT_EQ(Stored(id, "ComTel"), R"(电话：(\S+)#13#10)");
  // plid is remembered so the test can show that an edit leaves it alone.
  const std::string group = Stored(id, "plid");

  const CliRun list = RunCli(fixture_, {"list", "--category", "1"});
  // The progress column 0/9 ends with the page count that was given.
  EXPECT_NE(list.out.find(std::to_string(id) + "\t黄页网\tcategory\tregion 1\t待搜索\t0/9\n"),
            std::string::npos)
      << list.out;

  // zt and plvalue are set by hand so the edit below can show which stored values it resets and
  // which it keeps.
  stores().Exec(StoreId::Engine, "update engine set zt=3, plvalue='v' where id=?", {id});
  EXPECT_EQ(Saved({"edit-engine", std::to_string(id), "--name", "改名", "--field",
                   "ComTel=Tel:(\\d+)", "--no-referer", "--encoding", "auto"}),
            id);
  EXPECT_EQ(Stored(id, "bm"), "2");
  EXPECT_EQ(Stored(id, "name"), "改名");
  EXPECT_EQ(Stored(id, "ComTel"), "Tel:(\\d+)");
  EXPECT_EQ(store::DecipherField(Stored(id, "ComName"), key_), "<h1>(.*?)</h1>");
  EXPECT_EQ(Stored(id, "refererbz"), "0");
  // The edit put zt back to 0, while plid, plvalue, pagecount and note, which were not given, kept
  // their values, and ComName kept its enciphered template.
  EXPECT_EQ(Stored(id, "zt"), "0");
  EXPECT_EQ(Stored(id, "plid"), group);
  EXPECT_EQ(Stored(id, "plvalue"), "v");
  EXPECT_EQ(Stored(id, "pagecount"), "9");
  EXPECT_EQ(Stored(id, "note"), "批发");
}

TEST_F(EngineEditCommandsTest, AKeywordEngineOfAnIndustryStartsWithOnePageAndItsParameter) {
  const int id =
      Saved({"new-engine", "--category", "1400", "--kind", "industry", "--keyword-engine", "--name",
             "按词", "--list-url", "http://a.example/s?q=(KEY2)&p=(PAGENUM)", "--list-template",
             "x", "--page-param", R"(共(\d+)页)"});
  // --keyword-engine stores bz as 1, and --kind industry puts the category in hy and leaves dq at
  // 0.
  EXPECT_EQ(Stored(id, "bz"), "1");
  EXPECT_EQ(Stored(id, "hy"), "1400");
  EXPECT_EQ(Stored(id, "dq"), "0");
  // No --page-count was given, yet the keyword engine starts with 1, and its --page-param lands in
  // pagecs.
  EXPECT_EQ(Stored(id, "pagecount"), "1");
  EXPECT_EQ(Stored(id, "pagecs"), R"(共(\d+)页)");
}

TEST_F(EngineEditCommandsTest, RefusalsLeaveTheStoreAsItWas) {
  const std::vector<std::string> good{"--name",       "n", "--list-url", "http://a.example/",
                                      "--page-count", "3"};
  // The command, the good boxes, then what is wrong with it.
  const auto with = [&good](std::vector<std::string> args, std::vector<std::string> wrong = {}) {
    args.insert(args.end(), good.begin(), good.end());
    args.insert(args.end(), wrong.begin(), wrong.end());
    return args;
  };
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  // Refusals from the editor's checks and lookups of ids that do not exist exit with 1 and print
  // the bare message; argument mistakes exit with 2, and their message starts with the program and
  // command name.
  const Case cases[] = {
      {{"new-engine", "--category", "1", "--list-url", "http://a.example/"},
       1,
       std::string(engines::kNameEmpty) + "\n"},
      {with({"new-engine", "--category", "1"}, {"--start-page", "3"}), 1,
       std::string(engines::kStartNotBelowCount) + "\n"},
      {with({"new-engine", "--category", "1"}, {"--list-url", "javascript:alert(1)"}), 1,
       std::string(engines::kListAddressScheme) + "\n"},
      {with({"new-engine", "--category", "1", "--field", "Foo=x"}), 2,
       "qorvane-cli new-engine: no field template is named Foo\n"},
      {with({"new-engine", "--category", "999999"}), 1, "no region category with id 999999\n"},
      {with({"edit-engine", "424242"}), 1, "no engine with id 424242\n"},
      {good, 2, ""},
      {with({"new-engine"}), 2, "qorvane-cli new-engine: new-engine needs --category <id>\n"},
      {with({"edit-engine", "abc"}), 2,
       "qorvane-cli edit-engine: edit-engine needs the engine id first\n"},
      {with({"edit-engine", "1", "--category", "1"}), 2,
       "qorvane-cli edit-engine: edit-engine keeps the engine's category and kind\n"},
      {with({"new-engine", "--category", "1", "--encoding", "latin1"}), 2,
       "qorvane-cli new-engine: --encoding is gbk, utf8 or auto\n"},
      {with({"new-engine", "--category", "1", "--field", "=x"}), 2,
       "qorvane-cli new-engine: --field needs NAME=TEMPLATE\n"},
      {{"new-engine", "--category", "1", "--name"},
       2,
       "qorvane-cli new-engine: --name needs a value\n"},
  };
  const std::string before = Dump();
  for (const Case& c : cases) {
    const CliRun run = RunCli(fixture_, c.args);
    EXPECT_EQ(run.status, c.status) << c.args[0] << " " << run.err;
    // An empty expected message skips the comparison; this holds for the case with no command,
    // whose message is not fixed here.
    if (!c.err.empty()) {
      EXPECT_EQ(run.err, c.err);
    }
    EXPECT_EQ(run.out, "");
  }
  // No case, whatever its status, changed the engine store.
  EXPECT_EQ(Dump(), before);
}

}  // namespace
}  // namespace qorvane::app
