// qorvane-cli export (records into a table file) and contacts on a real AppDir: which records
// each source option writes, what is printed, the stamps an export leaves, and how bad input
// is refused with no file left behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CliRun.h"
#include "base/Cp936.h"
#include "base/Strings.h"
#include "store/Settings.h"
#include "store/StoreFile.h"
#include "support/StoreFixture.h"

namespace qorvane::app {
namespace {

using store::StoreId;
using test::CliRun;
using test::RunCli;

// The shipped engines 9001 and 9002 (region 900) and the keyword engine 9005 hold a record
// each; one record belongs to no engine and lies in favourites folder 1.
class ExportCommands : public ::testing::Test {
 protected:
  ExportCommands() {
    Put("甲", 9001, "jia@a.cn", "010-1");
    Put("乙", 9002, "", "010-2");
    Put("丙", 9005, "bing@c.cn", "");
    Put("丁", 0, "ding@d.cn", "010-4");
    // Folder 1 is what --folder 1 selects in the contacts test.
    stores().Exec(StoreId::Company, "update cominfo set favid = 1 where name = '丁'", {});
  }

  void Put(const std::string& name, std::int64_t engine, const std::string& email,
           const std::string& tel) {
    // loaddate is the current local time, which is why --today later selects all four records.
    stores().Exec(StoreId::Company,
                  "insert into cominfo(name, engineid, email, tel, notefrom, loaddate) "
                  "values(?, ?, ?, ?, 'http://a/', datetime('now', 'localtime'))",
                  {name, engine, email, tel});
  }

  store::Stores& stores() { return fixture_.Stores(); }
  std::string File(const std::string& name) const { return fixture_.Dir().File(name); }

  // The lines of a text file written in CP936 with CR LF.
  std::vector<std::string> Lines(const std::string& name) const {
    // The CP936 text is decoded to UTF-8 and split on CR LF; a file that ends in CR LF leaves an
    // empty last piece, which is checked and then dropped.
    const std::string text = text::Cp936ToUtf8(store::ReadWholeFile(File(name)));
    std::vector<std::string> lines = text::Split(text, "\r\n");
    EXPECT_EQ(lines.back(), "") << "the last line ends with CR LF";
    lines.pop_back();
    return lines;
  }

  // The files in the AppDir besides the stores and the lock.
  std::vector<std::string> OtherFiles() const {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(fixture_.AppDir())) {
      const std::string name = entry.path().filename().string();
      // Skipping store files and the lock leaves only what the commands wrote, so a partial file
      // left by a refused export would show up here.
      if (name.find(".jdb") == std::string::npos && name != "qorvane.lock") {
        files.push_back(name);
      }
    }
    // directory_iterator gives no fixed order, so the names are sorted before they are compared.
    std::sort(files.begin(), files.end());
    return files;
  }

  test::StoreFixture fixture_;
};

TEST_F(ExportCommands, EachSourceOptionWritesItsRecordsInTheFormatOfTheExtension) {
  const struct {
    std::vector<std::string> options;
    std::vector<std::string> lines;
  } cases[] = {
      {{"--engine", "9001"}, {"甲\t"}},
      {{"--engines", "9002,9005"}, {"乙\t", "丙\t"}},
      // A category takes the records of no engine as well.
      {{"--category", "900"}, {"甲\t", "乙\t", "丙\t", "丁\t"}},
      {{"--category", "900", "--kind", "industry"}, {"丁\t"}},
      {{"--keyword-engines"}, {"丙\t", "丁\t"}},
      {{"--all"}, {"甲\t", "乙\t", "丙\t", "丁\t"}},
      {{"--query", "email=.cn,tel=010"}, {"甲\t", "丁\t"}},
      {{"--all", "--today"}, {"甲\t", "乙\t", "丙\t", "丁\t"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.options));
    // Each case overwrites out.TXT; the upper-case extension still picks the text format, in which
    // every field is followed by a tab.
    std::vector<std::string> args{"export", File("out.TXT"), "--fields", "公司名称"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const CliRun run = RunCli(fixture_, args);
    ASSERT_EQ(run.status, 0) << run.err;
    // A successful export prints the file's path on one line, then the record count.
    EXPECT_EQ(run.out, File("out.TXT") + "\n数据导出操作完成: " + std::to_string(c.lines.size()) +
                           " record(s)\n");
    // --query joins its conditions with a comma, and both must hold: 乙 lacks an email and 丙 lacks
    // a tel, which leaves 甲 and 丁.
    EXPECT_EQ(Lines("out.TXT"), c.lines);
  }
}

TEST_F(ExportCommands, AnExportStampsItsRecordsSoANewOnlyExportLeavesThemOut) {
  CliRun run = RunCli(fixture_, {"export", File("a.csv"), "--engine", "9001"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The first export stamped 甲's record, so --new-only writes the other three; 乙's empty email
  // still yields its tab.
  run = RunCli(fixture_, {"export", File("b.txt"), "--category", "900", "--new-only", "--fields",
                          "公司名称,邮件地址"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines("b.txt"),
            (std::vector<std::string>{"乙\t\t", "丙\tbing@c.cn\t", "丁\tding@d.cn\t"}));
  // After both exports every record is stamped, so --new-only finds none and the command fails
  // without creating c.txt.
  run = RunCli(fixture_, {"export", File("c.txt"), "--all", "--new-only"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("no records"), std::string::npos) << run.err;
  EXPECT_EQ(OtherFiles(), (std::vector<std::string>{"a.csv", "b.txt"}));
  EXPECT_EQ(
      stores().OpenCompanyQuery("select count(*) from cominfo where LastExport is null").Int(0), 0);
}

TEST_F(ExportCommands, BadInputIsRefusedWithAMessageAndNoFileIsLeftBehind) {
  const struct {
    std::vector<std::string> args;
    int status;
    const char* said;
  } cases[] = {
      {{"export", File("out.doc"), "--all"}, 2, ".xls, .xlsx, .csv, .db or .txt"},
      {{"export", File("no/such/folder/out.xls"), "--all"}, 1, "no/such/folder"},
      {{"export", File("out.xlsx"), "--all", "--fields", "公司名称,电话"}, 2, "电话"},
      {{"export", File("out.xlsx"), "--engine", "42"}, 1, "no records"},
      {{"export", File("out.db"), "--engine", "9001", "--all"}, 2, "give one of"},
      {{"export", File("out.db")}, 2, "give one of"},
      {{"export", File("out.db"), "--engines", "1,x"}, 2, "--engines"},
      {{"export", File("out.db"), "--all", "--kind", "region"}, 2, "--kind"},
      {{"export", File("out.db"), "--all", "--new-only", "--today"}, 2, "--today"},
      {{"export", File("out.db"), "--query", "nosuch=1"}, 2, "nosuch"},
      {{"contacts", "phone", File("c.txt"), "--engine", "9001"}, 2, "email, tel"},
      {{"contacts", "email", File("c.txt")}, 2, "one source"},
      {{"contacts", "email", File("c.txt"), "--engine", "9001", "--page", "2"}, 2, "--page"},
      {{"contacts", "tel", File("c.txt"), "--engine", "42"}, 1, "no records"},
      {{"contacts", "tel", File("no/c.txt"), "--engine", "9001"}, 1, "no/c.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const CliRun run = RunCli(fixture_, c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
  // No case left a file, not even a partial one, and no record was stamped.
  EXPECT_EQ(OtherFiles(), std::vector<std::string>{});
  EXPECT_EQ(
      stores().OpenCompanyQuery("select count(*) from cominfo where LastExport is not null").Int(0),
      0);
}

TEST_F(ExportCommands, MoreRecordsThanOneXlsFileHoldsGoIntoNumberedFilesWithoutAsking) {
  // A recursive CTE adds 60000 records to engine 9003, exactly the count that one xls file takes
  // here.
  stores().Exec(StoreId::Company,
                "with recursive n(v) as (select 1 union all select v + 1 from n where v < 60000) "
                "insert into cominfo(name, engineid, notefrom) select 'n' || v, 9003, 'http://n/' "
                "from n",
                {});
  const std::vector<std::string> args{"--engine", "9003", "--fields", "公司名称"};
  const auto exportTo = [&](const std::string& name) {
    std::vector<std::string> all{"export", File(name)};
    all.insert(all.end(), args.begin(), args.end());
    return RunCli(fixture_, all);
  };
  CliRun run = exportTo("full.xls");
  ASSERT_EQ(run.status, 0) << run.err;
  // At exactly 60000 the records stay in the single named file.
  EXPECT_EQ(run.out, File("full.xls") + "\n数据导出操作完成: 60000 record(s)\n");
  EXPECT_EQ(OtherFiles(), std::vector<std::string>{"full.xls"});

  std::filesystem::remove(File("full.xls"));
  // One record more, 60001, splits the export into two numbered files without any prompt, and
  // prints each file's path on its own line.
  Put("n60001", 9003, "", "");
  run = exportTo("over.xls");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(
      run.out.starts_with("60001 records: more than 60000, so they go into 2 numbered "
                          "files\n"))
      << run.out;
  EXPECT_TRUE(run.out.ends_with("数据导出操作完成: 60001 record(s)\n")) << run.out;
  const std::vector<std::string> files = OtherFiles();
  ASSERT_EQ(files.size(), 2u) << testing::PrintToString(files);
  for (const std::string& file : files) {
    EXPECT_NE(run.out.find(File(file) + "\n"), std::string::npos) << file;
  }
}

TEST_F(ExportCommands, ContactsWriteTheListsOfAListingAndTheCustomLinesOfTheSetting) {
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> lines;
  } cases[] = {
      {{"email", File("c.txt"), "--engine", "9001"}, {"jia@a.cn"}},
      {{"tel", File("c.txt"), "--query", "name=乙"}, {"010-2"}},
      {{"email", File("c.txt"), "--folder", "1"}, {"ding@d.cn"}},
      {{"custom", File("c.txt"), "--query", "notefrom=http"},
       {"甲:010-1", "乙:010-2", "丙:", "丁:010-4"}},
  };
  // The custom format fills each <...> with the record's value, by display name (公司名称) or by
  // column (tel); 丙 has no tel, so its line ends at the colon.
  store::WriteSetting(stores(), "ExportFormat", "<公司名称>:<tel>");
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    std::vector<std::string> args{"contacts"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliRun run = RunCli(fixture_, args);
    ASSERT_EQ(run.status, 0) << run.err;
    // contacts prints the file's path and the number of lines written; the notefrom=http query
    // matches all four records, since each notefrom starts with http.
    EXPECT_EQ(run.out, File("c.txt") + "\n" + std::to_string(c.lines.size()) + " line(s)\n");
    EXPECT_EQ(Lines("c.txt"), c.lines);
  }
}

}  // namespace
}  // namespace qorvane::app
