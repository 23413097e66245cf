/*
 * Reads and edits the favourites folders in the company store's fav table. LoadFolderTree reads
 * every row once in id order, records each row's children by index, then turns the top-level rows
 * into nested FolderNode values through BuildNode. FindFolder is the single-row lookup that the
 * other functions build on. CreateFolder and RenameFolder run CheckFolderInput before writing, and
 * CreateFolder and DeleteFolder do their statements inside one transaction that they commit at the
 * end.
 */
#include "records/FavouriteFolders.h"

#include <map>

#include "base/Cp936.h"
#include "base/Strings.h"

namespace qorvane::records {
namespace {

constexpr std::string_view kTopLevelCaption = "收藏夹";

FavouriteFolder FolderOf(const store::Query& row) {
  // A null imageindex counts as a user folder, so DeleteFolder accepts such a folder.
  return {row.Int("ID"), row.Text("Name"), row.Int("ParentID"),
          row.IsNull("imageindex") ? kUserFolderImage : static_cast<int>(row.Int("imageindex"))};
}

FolderNode BuildNode(std::size_t index, const std::vector<FavouriteFolder>& folders,
                     const std::vector<std::vector<std::size_t>>& children) {
  // The node starts with the folder's own image and switches to kParentFolderImage only once it
  // has children.
  FolderNode node{folders[index], folders[index].imageIndex, {}};
  for (const std::size_t child : children[index]) {
    node.children.push_back(BuildNode(child, folders, children));
  }
  if (!node.children.empty()) {
    node.image = kParentFolderImage;
  }
  return node;
}

FavouriteFolder RequireFolder(const store::Stores& stores, std::int64_t folderId) {
  std::optional<FavouriteFolder> folder = FindFolder(stores, folderId);
  if (!folder) {
    throw FavouritesError("找不到该收藏夹分类");
  }
  return *folder;
}

// The checks of the folder dialog, in their order.
void CheckFolderInput(const store::Stores& stores, std::int64_t parentId, std::string_view name) {
  if (text::TrimControl(name).empty()) {
    throw FavouritesError("名称不能为空");
  }
  // Negative parent ids are refused without querying the store.
  if (parentId < 0) {
    throw FavouritesError("找不到该上级分类");
  }
  if (parentId != kTopLevelFolder && !FindFolder(stores, parentId)) {
    throw FavouritesError("找不到该上级分类");
  }
  // An existing parent whose name is empty or only control characters is refused here as well.
  if (text::TrimControl(ParentCaption(stores, parentId)).empty()) {
    throw FavouritesError("上级分类不能为空，请重新输入");
  }
}

}  // namespace

std::vector<FolderNode> LoadFolderTree(const store::Stores& stores) {
  std::vector<FavouriteFolder> folders;
  std::vector<std::vector<std::size_t>> children;
  std::vector<std::size_t> topLevel;
  std::map<std::int64_t, std::size_t> placed;
  for (store::Query row = stores.OpenCompanyQuery("select * from fav order by id"); !row.Eof();
       row.Next()) {
    const std::size_t index = folders.size();
    folders.push_back(FolderOf(row));
    children.emplace_back();
    // The parent is looked up before this folder is placed, so a folder whose parent id is its own
    // id (id 5, parent 5) lands at the top level instead of under itself.
    const auto parent = placed.find(folders.back().parentId);
    (parent == placed.end() ? topLevel : children[parent->second]).push_back(index);
    placed.emplace(folders.back().id, index);
  }
  std::vector<FolderNode> tree;
  tree.reserve(topLevel.size());
  for (const std::size_t index : topLevel) {
    tree.push_back(BuildNode(index, folders, children));
  }
  return tree;
}

std::optional<FavouriteFolder> FindFolder(const store::Stores& stores, std::int64_t folderId) {
  const store::Query row = stores.OpenCompanyQuery("select * from fav where id=?", {folderId});
  if (row.Eof()) {
    return std::nullopt;
  }
  return FolderOf(row);
}

std::string ParentCaption(const store::Stores& stores, std::int64_t parentId) {
  if (parentId == kTopLevelFolder) {
    return std::string(kTopLevelCaption);
  }
  const std::optional<FavouriteFolder> parent = FindFolder(stores, parentId);
  return parent ? parent->name : std::string();
}

std::string FitFolderName(std::string_view name) {
  return text::CutToCp936Bytes(name, kFolderNameWidth);
}

std::int64_t CreateFolder(const store::Stores& stores, std::int64_t parentId,
                          std::string_view name) {
  CheckFolderInput(stores, parentId, name);
  const store::Database& db = stores.Db(store::StoreId::Company);
  store::Transaction transaction(db);
  // The next id is read inside the transaction along with the insert; an empty table yields 1.
  const std::int64_t id = db.Open("select coalesce(max(ID), 0) + 1 from fav").Int(0);
  // The checks run on the name as given; only the stored copy is cut to kFolderNameWidth bytes.
  stores.Exec(store::StoreId::Company,
              "insert into fav(ID, Name, ParentID, imageindex) values(?, ?, ?, ?)",
              {id, FitFolderName(name), parentId, std::int64_t{kUserFolderImage}});
  transaction.Commit();
  return id;
}

void RenameFolder(const store::Stores& stores, std::int64_t folderId, std::string_view name) {
  const FavouriteFolder folder = RequireFolder(stores, folderId);
  // A folder whose parent is gone sits at the top level of the tree.
  const std::int64_t parentId =
      FindFolder(stores, folder.parentId) ? folder.parentId : kTopLevelFolder;
  CheckFolderInput(stores, parentId, name);
  stores.Exec(store::StoreId::Company, "update fav set Name=? where ID=?",
              {FitFolderName(name), folderId});
}

std::string_view DeleteFolderQuestion() {
  return "删除分类后，该分类下的公司信息将移出收藏夹（信息本身仍然保留），其下级分类将移到上一级分"
         "类，"
         "您确定要删除吗？";
}

void DeleteFolder(const store::Stores& stores, std::int64_t folderId) {
  const FavouriteFolder folder = RequireFolder(stores, folderId);
  // Folder id 0 is refused as well, whatever its image.
  if (folder.imageIndex != kUserFolderImage || folder.id == 0) {
    throw FavouritesError("该分类为系统分类，不能删除");
  }
  const store::Database& db = stores.Db(store::StoreId::Company);
  store::Transaction transaction(db);
  // Its records are cleared to favid 0 first, then its sub-folders take its parent id, then the
  // row itself goes; all three are committed together.
  stores.Exec(store::StoreId::Company, "update cominfo set favid=0 where favid=?", {folderId});
  stores.Exec(store::StoreId::Company, "update fav set ParentID=? where ParentID=?",
              {folder.parentId, folderId});
  stores.Exec(store::StoreId::Company, "delete from fav where ID=?", {folderId});
  transaction.Commit();
}

}  // namespace qorvane::records
