// The favourites: the folder tree, folder maintenance with its input checks, and records put
// into, moved between and taken out of folders.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Cp936.h"
#include "records/FavouriteFolders.h"
#include "records/FavouriteRecords.h"
#include "records/RecordPage.h"
#include "records/StoredRecords.h"
#include "support/StoreFixture.h"

namespace qorvane::records {
namespace {

class Favourites : public ::testing::Test {
 protected:
  store::Stores& stores() { return fixture_.Stores(); }

  // Writes a folder row directly, bypassing CreateFolder and its checks. The image defaults to 2,
  // and Outline prints it back.
  void AddFolder(std::int64_t id, const std::string& name, std::int64_t parent, int image = 2) {
    stores().Exec(store::StoreId::Company,
                  "insert into fav(ID, Name, ParentID, imageindex) values(?, ?, ?, ?)",
                  {id, name, parent, std::int64_t{image}});
  }

  // Lists the name column, row index 1, of at most 100 records of one folder, read as page 1.
  std::vector<std::string> NamesInFolder(std::int64_t folderId) {
    std::vector<std::string> names;
    const RecordPage page = ReadRecordPage(stores().Db(store::StoreId::Company),
                                           RecordSource::Folder(folderId), 1, 100);
    for (const auto& row : page.rows) {
      names.push_back(row[1]);
    }
    return names;
  }

  // The tree as "name(image)[children]" texts.
  static std::string Outline(const std::vector<FolderNode>& nodes) {
    std::string text;
    for (const FolderNode& node : nodes) {
      text += node.folder.name + "(" + std::to_string(node.image) + ")";
      if (!node.children.empty()) {
        text += "[" + Outline(node.children) + "]";
      }
      text += " ";
    }
    return text;
  }

  // Runs the command and returns the FavouritesError text. Any other exception passes through. A
  // command that throws nothing yields "no refusal", which no expected message equals.
  template <typename Command>
  static std::string RefusalOf(Command command) {
    try {
      command();
    } catch (const FavouritesError& e) {
      return e.what();
    }
    return "no refusal";
  }

  ::qorvane::test::StoreFixture fixture_{false};
};

TEST_F(Favourites, TheTreePlacesAFolderUnderAnEarlierFolderOnlyAndMarksParents) {
  AddFolder(1, "甲", 0, 1);
  AddFolder(2, "乙", 1);
  AddFolder(3, "丙", 2);
  AddFolder(4, "丁", 9);  // its parent does not exist
  AddFolder(5, "戊", 6);  // its parent comes later
  AddFolder(6, "己", 0);
  // Folder 4's parent 9 does not exist, and folder 5's parent 6 is inserted after it, so both show
  // at top level. Folders with children show image 0, whatever was stored: 甲 stored 1 and 乙 stored
  // 2. Leaves keep their stored image.
  EXPECT_EQ(Outline(LoadFolderTree(stores())), "甲(0)[乙(0)[丙(2) ] ] 丁(2) 戊(2) 己(2) ");
}

TEST_F(Favourites, NewFoldersTakeTheNextIdAndTheirNameAsTypedCutToTheColumn) {
  // On an empty table the first folder gets id 1 and the next one gets 2.
  EXPECT_EQ(CreateFolder(stores(), kTopLevelFolder, "客户"), 1);
  // Quotes, a backslash and the LIKE wildcards must be stored and read back unchanged.
  const std::string quoted = "O'Brien \"公司\" \\ %_";
  EXPECT_EQ(CreateFolder(stores(), 1, quoted), 2);
  EXPECT_EQ(FindFolder(stores(), 2)->name, quoted);
  EXPECT_EQ(FindFolder(stores(), 2)->parentId, 1);
  EXPECT_EQ(FindFolder(stores(), 2)->imageIndex, kUserFolderImage);

  // Builds 1000 characters: 334 'a' of one CP936 byte and 666 '长' of two bytes, 1666 bytes in all.
  std::string longName;
  for (int i = 0; i < 1000; ++i) {
    longName += (i % 3 == 0) ? "a" : "长";
  }
  const std::int64_t id = CreateFolder(stores(), 1, longName);
  const std::string stored = FindFolder(stores(), id)->name;
  // The name is cut to at most kFolderNameWidth CP936 bytes and at least one less. A two-byte
  // character that would cross the limit is dropped whole.
  EXPECT_LE(text::Cp936Length(stored), kFolderNameWidth);
  EXPECT_GE(text::Cp936Length(stored), kFolderNameWidth - 1);
  EXPECT_TRUE(longName.starts_with(stored));
  EXPECT_EQ(text::Cp936ToUtf8(text::Utf8ToCp936(stored)), stored);  // no character split

  // Renaming changes only the name; the parent stays 1.
  RenameFolder(stores(), 2, "新名字");
  EXPECT_EQ(FindFolder(stores(), 2)->name, "新名字");
  EXPECT_EQ(FindFolder(stores(), 2)->parentId, 1);
}

TEST_F(Favourites, FolderInputIsCheckedInTheDialogsOrder) {
  AddFolder(1, "甲", 0);
  // Folder 2 exists, but its name is a single space.
  AddFolder(2, " ", 0);
  // Blank names are refused before the parent is looked up, so parent -1 with an empty name gets
  // the name message. Parent 2 exists but has a blank name, which gives the parent message.
  const struct {
    std::int64_t parent;
    std::string name;
    std::string message;
  } cases[] = {
      {1, "", "名称不能为空"},       {1, " \t ", "名称不能为空"},
      {-1, "", "名称不能为空"},      {-1, "x", "找不到该上级分类"},
      {42, "x", "找不到该上级分类"}, {2, "x", "上级分类不能为空，请重新输入"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RefusalOf([&] { CreateFolder(stores(), c.parent, c.name); }), c.message)
        << c.parent << " [" << c.name << "]";
  }
  // Rename refuses a blank name on an existing folder and any name on the unknown id 77.
  EXPECT_EQ(RefusalOf([&] { RenameFolder(stores(), 1, " "); }), "名称不能为空");
  EXPECT_EQ(RefusalOf([&] { RenameFolder(stores(), 77, "x"); }), "找不到该收藏夹分类");
  // No refused call added a row. The double space is folder 2's single-space name.
  EXPECT_EQ(Outline(LoadFolderTree(stores())), "甲(2)  (2) ");
}

TEST_F(Favourites, RecordsMoveBetweenFoldersAndLeaveThemWhileStayingStored) {
  AddFolder(1, "A", 0);
  AddFolder(2, "B", 0);
  const std::int64_t first = test::Store(stores(), {.name = "一"});
  const std::int64_t second = test::Store(stores(), {.name = "二"});
  // 999 is not a stored record id, so only two records are counted as put in.
  EXPECT_EQ(PutIntoFolder(stores(), 1, {first, second, 999}), 2);
  EXPECT_EQ(NamesInFolder(1), (std::vector<std::string>{"一", "二"}));
  // Putting a record into folder 2 also takes it out of folder 1.
  PutIntoFolder(stores(), 2, {first});
  EXPECT_EQ(NamesInFolder(1), std::vector<std::string>{"二"});
  EXPECT_EQ(NamesInFolder(2), std::vector<std::string>{"一"});
  // Taking the records out leaves them stored, as the cominfo count of 2 shows.
  EXPECT_EQ(TakeOutOfFavourites(stores(), {first, second}), 2);
  EXPECT_TRUE(NamesInFolder(1).empty());
  EXPECT_TRUE(NamesInFolder(2).empty());
  EXPECT_EQ(stores().OpenCompanyQuery("select count(*) from cominfo").Int(0), 2);

  // Empty id lists are refused with their own messages. Folder id 0, used as the parent of
  // top-level folders, is refused like the missing folder 3.
  EXPECT_EQ(RefusalOf([&] { PutIntoFolder(stores(), 1, {}); }),
            "该数据可能搜索出来了但还未保存,请点击点击上面的引擎列表中提取您需要的数据!");
  EXPECT_EQ(RefusalOf([&] { TakeOutOfFavourites(stores(), {}); }), "该数据还未收藏!");
  EXPECT_EQ(RefusalOf([&] { PutIntoFolder(stores(), 3, {first}); }), "找不到该收藏夹分类");
  EXPECT_EQ(RefusalOf([&] { PutIntoFolder(stores(), 0, {first}); }), "找不到该收藏夹分类");
}

TEST_F(Favourites, DeletingAFolderKeepsItsRecordsAndHandsItsSubFoldersToItsParent) {
  AddFolder(1, "系统", 0, 1);
  AddFolder(2, "客户", 1);
  AddFolder(3, "老客户", 2);
  AddFolder(4, "新客户", 2);
  AddFolder(5, "别处", 0);
  const std::int64_t inDeleted = test::Store(stores(), {.name = "在客户", .favid = 2});
  test::Store(stores(), {.name = "在老客户", .favid = 3});
  test::Store(stores(), {.name = "在别处", .favid = 5});

  // Deleting folder 2 hands its subfolders 3 and 4 to its parent 1 and sets favid to 0 on its own
  // record. Records in other folders stay where they are, and no record is deleted.
  DeleteFolder(stores(), 2);
  EXPECT_FALSE(FindFolder(stores(), 2));
  EXPECT_EQ(Outline(LoadFolderTree(stores())), "系统(0)[老客户(2) 新客户(2) ] 别处(2) ");
  EXPECT_EQ(stores().OpenCompanyQuery("select favid from cominfo where id=?", {inDeleted}).Int(0),
            0);
  EXPECT_EQ(NamesInFolder(3), std::vector<std::string>{"在老客户"});
  EXPECT_EQ(NamesInFolder(5), std::vector<std::string>{"在别处"});
  EXPECT_EQ(stores().OpenCompanyQuery("select count(*) from cominfo").Int(0), 3);
  // The confirmation question must not say that the folder's company records get deleted.
  EXPECT_EQ(DeleteFolderQuestion().find("删除分类将删除该分类下的所有公司信息"),
            std::string_view::npos);

  // Folder 1, stored with image 1, is refused as a system folder. Folder 2, already deleted, is
  // reported as not found.
  EXPECT_EQ(RefusalOf([&] { DeleteFolder(stores(), 1); }), "该分类为系统分类，不能删除");
  EXPECT_EQ(RefusalOf([&] { DeleteFolder(stores(), 2); }), "找不到该收藏夹分类");
}

}  // namespace
}  // namespace qorvane::records
