#pragma once

// The items of the favourites tree: each carries its folder (id, name, parent id and stored
// image) and the image it shows.

#include <QTreeWidgetItem>

#include "records/FavouriteFolders.h"

namespace qorvane::ui {

// A new item for the folder, showing image.
QTreeWidgetItem* MakeFolderItem(const records::FavouriteFolder& folder, int image);

// The folder an item carries.
records::FavouriteFolder FolderOfItem(const QTreeWidgetItem& item);

// The image the item shows (kParentFolderImage, kUserFolderImage or a delivered folder's).
int ShownImage(const QTreeWidgetItem& item);
void ShowImage(QTreeWidgetItem& item, int image);

void SetFolderName(QTreeWidgetItem& item, const std::string& name);
void SetFolderParent(QTreeWidgetItem& item, std::int64_t parentId);

}  // namespace qorvane::ui
