/*
 * Tests the import, list and export commands on engine files made of CR LF lines whose fields are
 * split by carets. The fixture empties the engine table, keeping the categories, and writes in.cpt
 * with two named engines, a blank line and a name holding a 0x1f byte. Each test drives the CLI
 * through RunCli on that AppDir and reads the result back from list output or from the exported
 * bytes. Steps within a test depend on one another, because each import hands out the next ids and
 * later list and export calls see what earlier imports stored.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/CliRun.h"
#include "support/StoreFixture.h"

namespace qorvane::app {
namespace {

using test::CliRun;
using test::RunCli;

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Read in binary so CR LF pairs reach the comparison unchanged; a file that cannot be opened
  // yields an empty string.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class EngineFileCommandsTest : public ::testing::Test {
 protected:
  EngineFileCommandsTest() {
    // The shipped categories stay; engines come only from the files of these tests.
    fixture_.Stores().ExecSQL(store::StoreId::Engine, "delete from engine");
    // The blank line is not counted as skipped, and the 0x1f byte in the third name comes back as
    // a space in list output.
    fixture_.Dir().Write("in.cpt",
                         "beta^t^http://b/(PAGE)^^^^^^^^^^^^7\r\n"
                         "alpha^t^http://a/(PAGE)\r\n\r\n"
                         "new\x1fline^t\r\n");
  }

  std::string File(const std::string& name) const { return fixture_.Dir().File(name); }

  test::StoreFixture fixture_;
};

TEST_F(EngineFileCommandsTest, ImportListAndExportACategory) {
  CliRun run = RunCli(fixture_, {"import", File("in.cpt"), "--category", "1"});
  EXPECT_EQ(run.status, 0) << run.err;
  // Ids follow the order of the file's lines: beta is 1, alpha 2 and the third engine 3.
  EXPECT_EQ(run.out, "引擎导入成功!\nimported 3 engine(s), skipped 0 line(s)\n");

  run = RunCli(fixture_, {"list", "--category", "1"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The rows come alphabetically by name, not by id; the 7 at the end of beta's line shows as 0/7,
  // and the lines without one get 1.
  EXPECT_EQ(run.out,
            "2\talpha\tcategory\tregion 1\t待搜索\t0/1\n"
            "1\tbeta\tcategory\tregion 1\t待搜索\t0/7\n"
            "3\tnew line\tcategory\tregion 1\t待搜索\t0/1\n");

  run = RunCli(fixture_, {"export", File("out.cpt"), "--category", "1", "--kind", "region"});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string exported = FileBytes(File("out.cpt"));
  // Export also starts with alpha and writes one line per engine, three newlines in all.
  EXPECT_EQ(exported.find("alpha^t^http://a/(PAGE)^"), 0U);
  EXPECT_EQ(std::count(exported.begin(), exported.end(), '\n'), 3);

  // Importing the export again as keyword engines of industry 1400 adds ids 4 to 6 and leaves the
  // first three, so the full list has six lines.
  run = RunCli(fixture_, {"import", File("out.cpt"), "--category", "1400", "--kind", "industry",
                          "--keyword-engines"});
  EXPECT_EQ(run.status, 0) << run.err;
  run = RunCli(fixture_, {"list", "--keyword-engines"});
  EXPECT_EQ(run.out,
            "4\talpha\tkeyword\tindustry 1400\t待搜索\t0/1\n"
            "5\tbeta\tkeyword\tindustry 1400\t待搜索\t0/7\n"
            "6\tnew line\tkeyword\tindustry 1400\t待搜索\t0/1\n");
  run = RunCli(fixture_, {"list"});
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 6);
}

TEST_F(EngineFileCommandsTest, ImportCountsSkippedLinesAndFailsOnAFileWithoutEngines) {
  fixture_.Dir().Write("nameless.cpt", "^t\r\n");
  // The explicit length 6 keeps the trailing NUL byte inside the string, so the file really
  // contains one.
  fixture_.Dir().Write("nul.cpt", std::string("a^t\r\n\0", 6));
  for (const char* refused : {"nameless.cpt", "nul.cpt"}) {
    const CliRun run = RunCli(fixture_, {"import", File(refused), "--category", "1"});
    EXPECT_EQ(run.status, 1) << refused;
    // rfind with position 0 only looks for the text at the very start, so this checks that the
    // error begins with the failure message.
    EXPECT_EQ(run.err.rfind("引擎导入失败!", 0), 0U) << run.err;
  }
  // Neither refused file left any engine behind.
  EXPECT_EQ(RunCli(fixture_, {"list"}).out, "");

  // A nameless line among named ones is skipped and counted instead of failing the whole import.
  fixture_.Dir().Write("mixed.cpt", "^t\r\nnamed^t\r\n");
  const CliRun run = RunCli(fixture_, {"import", File("mixed.cpt"), "--category", "1"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "引擎导入成功!\nimported 1 engine(s), skipped 1 line(s)\n");
}

TEST_F(EngineFileCommandsTest, ExportOneEngine) {
  ASSERT_EQ(
      RunCli(fixture_, {"import", File("in.cpt"), "--category", "1", "--keyword-engines"}).status,
      0);
  const CliRun run = RunCli(fixture_, {"export", File("one.cpt"), "--engine", "1"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "引擎导出成功!\n");
  // The line is compared byte for byte, CR LF included, so any change in the fields export writes
  // or their order shows here.
  EXPECT_EQ(FileBytes(File("one.cpt")), "beta^t^http://b/(PAGE)^^^^^^^^^^^^7^^^^0^1^^^^^^\r\n");
}

TEST_F(EngineFileCommandsTest, UnknownIdsAndWrongArgumentsAreRefused) {
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  // Status 1 marks requests that parse but fail on the data or the file system; status 2 marks
  // arguments the command cannot parse or combine.
  const Case cases[] = {
      {{"import", File("in.cpt"), "--category", "999"}, 1},
      {{"import", File("in.cpt"), "--category", "0"}, 1},  // a root takes no engines
      {{"import", File("in.cpt"), "--category", "1", "--kind", "industry"}, 1},
      {{"import", File("missing.cpt"), "--category", "1"}, 1},
      {{"export", File("x.cpt"), "--engine", "42"}, 1},
      {{"export", File("x.cpt"), "--category", "2"}, 1},  // no engines there
      {{"export", File("no/folder/x.cpt"), "--category", "1"}, 1},
      {{"list", "--category", "999", "--kind", "industry"}, 1},
      {{"import", File("in.cpt")}, 2},
      {{"import", "--category", "1"}, 2},
      {{"import", File("in.cpt"), "--category", "x"}, 2},
      {{"import", File("in.cpt"), "--category", "1", "--kind", "city"}, 2},
      {{"export", File("x.cpt"), "--category", "1", "--engine", "1"}, 2},
      {{"export", File("x.cpt")}, 2},
      {{"list", File("x.cpt")}, 2},
      {{"list", "--kind", "region"}, 2},
      {{"list", "--bogus"}, 2},
  };
  // Engine 1 lives in region 1, so the export to a missing folder fails on writing.
  ASSERT_EQ(RunCli(fixture_, {"import", File("in.cpt"), "--category", "1"}).status, 0);
  for (const Case& c : cases) {
    const CliRun run = RunCli(fixture_, c.args);
    EXPECT_EQ(run.status, c.status) << testing::PrintToString(c.args);
    EXPECT_FALSE(run.err.empty()) << testing::PrintToString(c.args);
  }
  // None of the failing exports created x.cpt.
  EXPECT_FALSE(std::filesystem::exists(File("x.cpt")));
  // Every engine is still in region 1, so none of the refused imports added any.
  EXPECT_EQ(RunCli(fixture_, {"list"}).out.size(),
            RunCli(fixture_, {"list", "--category", "1"}).out.size());
}

}  // namespace
}  // namespace qorvane::app
