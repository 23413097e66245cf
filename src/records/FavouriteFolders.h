#pragma once

// The favourites folders of the company store (table fav): the tree, and creating, renaming
// and deleting folders. Refusals throw FavouritesError with the user's message; store
// failures throw store::StoreError.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/FavouritesError.h"
#include "store/Stores.h"

namespace qorvane::records {

inline constexpr std::int64_t kTopLevelFolder = 0;
// The image of the folders the user makes; the folders delivered with the store have others.
inline constexpr int kUserFolderImage = 2;
// The image of a folder that holds sub-folders.
inline constexpr int kParentFolderImage = 0;

struct FavouriteFolder {
  std::int64_t id = 0;
  std::string name;
  std::int64_t parentId = kTopLevelFolder;
  int imageIndex = kUserFolderImage;
};

struct FolderNode {
  FavouriteFolder folder;
  int image = kUserFolderImage;  // the tree's image: kParentFolderImage once it has children
  std::vector<FolderNode> children;
};

// The tree in id order. A folder goes under the first folder already placed whose id is its
// parent id; without one (no such folder, or one with a larger id) it is at the top level.
std::vector<FolderNode> LoadFolderTree(const store::Stores& stores);

// Null when there is no folder with that id.
std::optional<FavouriteFolder> FindFolder(const store::Stores& stores, std::int64_t folderId);

// What the "上级分类：" field shows: the folder's name, "收藏夹" for the top level, empty
// when there is no such folder.
std::string ParentCaption(const store::Stores& stores, std::int64_t parentId);

// A folder name as the store keeps it: cut to kFolderNameWidth CP936 bytes, never inside a
// character.
std::string FitFolderName(std::string_view name);
inline constexpr std::size_t kFolderNameWidth = 50;

// A new user folder under parentId (kTopLevelFolder or a folder); its id is the largest + 1.
// Returns the new folder's id.
std::int64_t CreateFolder(const store::Stores& stores, std::int64_t parentId,
                          std::string_view name);

// A new name for the folder; its parent stays.
void RenameFolder(const store::Stores& stores, std::int64_t folderId, std::string_view name);

// The question asked before DeleteFolder.
std::string_view DeleteFolderQuestion();

// Deletes a user folder. Its records stay stored and leave the favourites; its sub-folders
// move up to its parent. Folders delivered with the store are refused.
void DeleteFolder(const store::Stores& stores, std::int64_t folderId);

}  // namespace qorvane::records
