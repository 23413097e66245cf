/*
 * Keeps a folder's fields on a tree item in column 0: the name is the item's text, and the id,
 * parent id and stored image sit in user data roles. The shown image is kept in a separate role
 * next to the icon. FolderOfItem reads the same roles back, so the stored image is returned even
 * while the item shows another one.
 */
#include "records/ui/FavouriteFolderItems.h"

#include "base/ui/AppIcons.h"

namespace qorvane::ui {
namespace {

// The roles start at Qt::UserRole so they do not clash with Qt's own item data roles.
enum Role : int {
  kIdRole = Qt::UserRole,
  kParentRole,
  kStoredImageRole,
  kShownImageRole,
};

QIcon FolderIcon(int image) {
  switch (image) {
    case records::kParentFolderImage:
      return ThemedIcon("folder-open", QStyle::SP_DirOpenIcon);
    case records::kUserFolderImage:
      return ThemedIcon("folder", QStyle::SP_DirClosedIcon);
    default:  // the folders delivered with the store
      return ThemedIcon("folder-important", QStyle::SP_DirLinkIcon);
  }
}

}  // namespace

QTreeWidgetItem* MakeFolderItem(const records::FavouriteFolder& folder, int image) {
  auto* item = new QTreeWidgetItem;
  // Ids are stored as qint64 so that toLongLong reads them back without loss.
  item->setData(0, kIdRole, QVariant::fromValue<qint64>(folder.id));
  item->setData(0, kStoredImageRole, folder.imageIndex);
  SetFolderName(*item, folder.name);
  SetFolderParent(*item, folder.parentId);
  ShowImage(*item, image);
  return item;
}

records::FavouriteFolder FolderOfItem(const QTreeWidgetItem& item) {
  return {item.data(0, kIdRole).toLongLong(), item.text(0).toStdString(),
          item.data(0, kParentRole).toLongLong(), item.data(0, kStoredImageRole).toInt()};
}

int ShownImage(const QTreeWidgetItem& item) {
  return item.data(0, kShownImageRole).toInt();
}

// Updates the shown-image role and the icon together and leaves the stored image role as it was.
void ShowImage(QTreeWidgetItem& item, int image) {
  item.setData(0, kShownImageRole, image);
  item.setIcon(0, FolderIcon(image));
}

void SetFolderName(QTreeWidgetItem& item, const std::string& name) {
  item.setText(0, QString::fromStdString(name));
}

void SetFolderParent(QTreeWidgetItem& item, std::int64_t parentId) {
  item.setData(0, kParentRole, QVariant::fromValue<qint64>(parentId));
}

}  // namespace qorvane::ui
