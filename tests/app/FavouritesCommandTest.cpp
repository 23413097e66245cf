// qorvane-cli favourites: the folder tree, folder maintenance and records into and out of
// folders, end to end on a temporary AppDir.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CliRun.h"
#include "base/Strings.h"
#include "support/StoreFixture.h"

namespace qorvane::app {
namespace {

using test::CliRun;
using test::RunCli;

class FavouritesCommand : public ::testing::Test {
 protected:
  std::string AddRecord(const std::string& name) {
    // Inserts a minimal cominfo row with only the name bound and returns the new row id as text,
    // ready to join into an --ids list.
    fixture_.Stores().Exec(store::StoreId::Company,
                           "insert into cominfo(name, notefrom, engineid, loaddate) values(?, "
                           "'http://a/', 5, '2026-01-01 10:00:00')",
                           {name});
    return std::to_string(fixture_.Stores().Db(store::StoreId::Company).LastInsertId());
  }

  // The output, with the status checked.
  std::string Run(const std::vector<std::string>& args, int status = 0) {
    const CliRun run = RunCli(fixture_, args);
    // A wrong status is a non-fatal EXPECT, so the output is still returned and the later checks
    // run; stderr is printed with the arguments to explain the failure.
    EXPECT_EQ(run.status, status) << text::Join(args, " ") << "\n" << run.err;
    return run.out;
  }

  // The names listed in the folder's first page.
  std::string NamesInFolder(const std::string& folder) {
    std::string names;
    const std::vector<std::string> lines =
        text::Split(Run({"records", "--folder", folder, "--page", "1"}), "\n");
    // The first two output lines of records are skipped. From each later non-empty line, the
    // second tab field is taken as the name and followed by a space, so an empty folder gives "".
    for (std::size_t i = 2; i < lines.size(); ++i) {
      if (!lines[i].empty()) {
        names += text::Split(lines[i], "\t")[1] + " ";
      }
    }
    return names;
  }

  test::StoreFixture fixture_;  // ships the system folder 1 "我的收藏"
};

TEST_F(FavouritesCommand, MakesFoldersAndMovesRecordsBetweenThem) {
  // Each new folder gets the next id after the system folder 1, in the order it is made, and the
  // command prints that id. The folder made without --parent sits at the top level with parent 0.
  EXPECT_EQ(Run({"favourites", "add-folder", "客户", "--parent", "1"}), "2\n");
  EXPECT_EQ(Run({"favourites", "add-folder", "O'Neil \"甲\""}), "3\n");
  EXPECT_EQ(Run({"favourites", "add-folder", "老客户", "--parent", "2"}), "4\n");
  // The list is depth-first: folder 4 follows its parent 2 and comes before the top-level folder
  // 3, even though 3 was made first.
  EXPECT_EQ(Run({"favourites", "list"}),
            "id\tparent\tdepth\timage\tname\n"
            "1\t0\t0\t0\t我的收藏\n"
            "2\t1\t1\t0\t客户\n"
            "4\t2\t2\t2\t老客户\n"
            "3\t0\t0\t2\tO'Neil \"甲\"\n");
  // jsonl prints the same fields as one object per line; only the first line, the system folder,
  // is checked.
  EXPECT_EQ(text::Split(Run({"favourites", "list", "--format", "jsonl"}), "\n")[0],
            "{\"id\":1,\"parent\":0,\"depth\":0,\"image\":0,\"name\":\"我的收藏\"}");

  const std::string a = AddRecord("甲");
  const std::string b = AddRecord("乙");
  // put prints how many records it moved. Putting a into folder 4 removes it from folder 2, so a
  // record sits in one folder at a time.
  EXPECT_EQ(Run({"favourites", "put", "--folder", "2", "--ids", a + "," + b}), "2\n");
  EXPECT_EQ(NamesInFolder("2"), "甲 乙 ");
  EXPECT_EQ(Run({"favourites", "put", "--folder", "4", "--ids", a}), "1\n");
  EXPECT_EQ(NamesInFolder("2"), "乙 ");
  EXPECT_EQ(NamesInFolder("4"), "甲 ");
  // take-out needs no folder; it takes b out of whichever folder holds it.
  EXPECT_EQ(Run({"favourites", "take-out", "--ids", b}), "1\n");
  EXPECT_EQ(NamesInFolder("2"), "");

  Run({"favourites", "rename-folder", "4", "重要客户"});
  // Folder 2 is deleted. Its child 4 moves up under folder 1 at depth 1 and keeps record a. The
  // final count of 2 shows that deleting a folder removes no cominfo rows.
  Run({"favourites", "delete-folder", "2"});
  EXPECT_EQ(Run({"favourites", "list"}),
            "id\tparent\tdepth\timage\tname\n"
            "1\t0\t0\t0\t我的收藏\n"
            "4\t1\t1\t2\t重要客户\n"
            "3\t0\t0\t2\tO'Neil \"甲\"\n");
  EXPECT_EQ(NamesInFolder("4"), "甲 ");
  EXPECT_EQ(fixture_.Stores().OpenCompanyQuery("select count(*) from cominfo").Int(0), 2);
}

TEST_F(FavouritesCommand, RefusesWrongCallsAndRefusedChangesWithAMessage) {
  const std::string record = AddRecord("甲");
  const struct {
    std::vector<std::string> args;
    int status;
    std::string message;
  } cases[] = {
      {{"favourites"}, 2, "give an action"},
      {{"favourites", "move"}, 2, "unknown action: move"},
      {{"favourites", "add-folder"}, 2, "add-folder <name>"},
      {{"favourites", "add-folder", "x", "--parent", "y"}, 2, "not a folder id: y"},
      {{"favourites", "put", "--ids", record}, 2, "put --folder"},
      {{"favourites", "put", "--folder", "1", "--ids", "1,x"}, 2, "--ids takes"},
      {{"favourites", "take-out"}, 2, "take-out --ids"},
      {{"favourites", "rename-folder", "x", "y"}, 2, "rename-folder <id> <name>"},
      {{"favourites", "list", "--all"}, 2, "unknown or incomplete option: --all"},
      {{"favourites", "add-folder", "  "}, 1, "名称不能为空"},
      {{"favourites", "add-folder", "x", "--parent", "99"}, 1, "找不到该上级分类"},
      {{"favourites", "rename-folder", "99", "x"}, 1, "找不到该收藏夹分类"},
      {{"favourites", "delete-folder", "1"}, 1, "该分类为系统分类，不能删除"},
      {{"favourites", "put", "--folder", "99", "--ids", record}, 1, "找不到该收藏夹分类"},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli(fixture_, c.args);
    EXPECT_EQ(run.status, c.status) << text::Join(c.args, " ");
    EXPECT_NE(run.err.find(c.message), std::string::npos) << text::Join(c.args, " ") << run.err;
    EXPECT_EQ(run.out, "") << text::Join(c.args, " ");
  }
  // fav still holds its one row, as the fixture shipped it, so none of the refused calls left a
  // row behind.
  EXPECT_EQ(fixture_.Stores().OpenCompanyQuery("select count(*) from fav").Int(0), 1);
}

}  // namespace
}  // namespace qorvane::app
