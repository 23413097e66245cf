/*
 * Moves stored company records into and out of the favourites folders by setting cominfo.favid for
 * a list of record ids in one update statement. Both public functions refuse an empty list before
 * touching the store.
 */
#include "records/FavouriteRecords.h"

#include <string>

#include "records/FavouriteFolders.h"

namespace qorvane::records {
namespace {

// Ids are numbers, so they are formatted into the statement.
std::string IdList(const std::vector<std::int64_t>& ids) {
  std::string list;
  for (const std::int64_t id : ids) {
    // A comma goes before every id but the first: {3, 7, 12} gives "3,7,12".
    list += list.empty() ? "" : ",";
    list += std::to_string(id);
  }
  return list;
}

int SetFolderOf(const store::Stores& stores, std::int64_t folderId,
                const std::vector<std::int64_t>& recordIds) {
  const store::Database& db = stores.Db(store::StoreId::Company);
  db.Exec("update cominfo set favid=" + std::to_string(folderId) + " where id in (" +
          IdList(recordIds) + ")");
  // Counts the rows the update touched, so ids with no stored record add nothing.
  return db.Changes();
}

}  // namespace

int PutIntoFolder(const store::Stores& stores, std::int64_t folderId,
                  const std::vector<std::int64_t>& recordIds) {
  if (recordIds.empty()) {
    throw FavouritesError(
        "该数据可能搜索出来了但还未保存,请点击点击上面的引擎列表中提取您需要的数据!");
  }
  if (!FindFolder(stores, folderId)) {
    throw FavouritesError("找不到该收藏夹分类");
  }
  return SetFolderOf(stores, folderId, recordIds);
}

int TakeOutOfFavourites(const store::Stores& stores, const std::vector<std::int64_t>& recordIds) {
  if (recordIds.empty()) {
    throw FavouritesError("该数据还未收藏!");
  }
  // Folder 0, the top-level id, is the value for a record that is in no folder.
  return SetFolderOf(stores, kTopLevelFolder, recordIds);
}

}  // namespace qorvane::records
