/*
 * Builds the favourites tree from the stored folder tree, then edits the items directly as folders
 * are added, renamed or removed. Each node's shown image is kept in step with whether it has
 * children. A node counts as chosen only when it is both current and selected. NoteChoice runs on
 * current and selection changes and emits FolderChosen once for each new folder id. Reload blocks
 * signals and clears the remembered choice, so loading announces nothing and the next real choice
 * is emitted.
 */
#include "records/ui/FavouritesTree.h"

#include <QSignalBlocker>

#include "records/ui/FavouriteFolderItems.h"

namespace qorvane::ui {
namespace {

// A node shows the parent image while it has children, else its folder's own image.
void RefreshImage(QTreeWidgetItem& item) {
  // Example: a user folder that gains its first child switches to the parent image, and after
  // losing its last child it returns to its stored image.
  ShowImage(item,
            item.childCount() > 0 ? records::kParentFolderImage : FolderOfItem(item).imageIndex);
}

}  // namespace

FavouritesTree::FavouritesTree(QWidget* parent) : QTreeWidget(parent) {
  setObjectName(QStringLiteral("trvFav"));
  setHeaderHidden(true);
  setColumnCount(1);
  // A mouse press makes the node current before selecting it, the keyboard selects before
  // making current, and focus alone makes a node current unselected: the choice is made once
  // the current node is selected, whichever comes last.
  connect(this, &QTreeWidget::currentItemChanged, this, &FavouritesTree::NoteChoice);
  connect(this, &QTreeWidget::itemSelectionChanged, this, &FavouritesTree::NoteChoice);
}

// When the folder id is the same as the last one announced, nothing is emitted, so the two signals
// fired by one click announce once. Losing the selection resets chosen_ without emitting, so
// choosing the same folder again later is announced.
void FavouritesTree::NoteChoice() {
  const std::optional<records::FavouriteFolder> folder = SelectedFolder();
  const std::optional<std::int64_t> chosen =
      folder ? std::optional<std::int64_t>(folder->id) : std::nullopt;
  if (chosen == chosen_) {
    return;
  }
  chosen_ = chosen;
  if (chosen_) {
    emit FolderChosen(*chosen_);
  }
}

void FavouritesTree::Reload(const store::Stores& stores) {
  const std::vector<records::FolderNode> nodes = records::LoadFolderTree(stores);
  // The blocker covers clear and the inserts, whose current and selection changes would otherwise
  // reach NoteChoice in the middle of loading.
  const QSignalBlocker quiet(this);
  clear();
  chosen_.reset();
  AddNodes(nullptr, nodes);
  expandAll();
}

// Recurses depth first and gives each node the image the loaded node carries, rather than working
// one out here.
void FavouritesTree::AddNodes(QTreeWidgetItem* parentItem,
                              const std::vector<records::FolderNode>& nodes) {
  for (const records::FolderNode& node : nodes) {
    QTreeWidgetItem* item = MakeFolderItem(node.folder, node.image);
    if (parentItem == nullptr) {
      addTopLevelItem(item);
    } else {
      parentItem->addChild(item);
    }
    AddNodes(item, node.children);
  }
}

QTreeWidgetItem* FavouritesTree::SelectedItem() const {
  QTreeWidgetItem* item = currentItem();
  return item != nullptr && item->isSelected() ? item : nullptr;
}

std::optional<records::FavouriteFolder> FavouritesTree::SelectedFolder() const {
  const QTreeWidgetItem* item = SelectedItem();
  if (item == nullptr) {
    return std::nullopt;
  }
  return FolderOfItem(*item);
}

void FavouritesTree::AddUnderSelected(const records::FavouriteFolder& folder) {
  QTreeWidgetItem* item = MakeFolderItem(folder, records::kUserFolderImage);
  // With nothing selected the new folder goes to the top level, even when some node is current.
  if (QTreeWidgetItem* parentItem = SelectedItem(); parentItem == nullptr) {
    addTopLevelItem(item);
  } else {
    parentItem->addChild(item);
    RefreshImage(*parentItem);
    parentItem->setExpanded(true);
  }
  setCurrentItem(item);
}

void FavouritesTree::RenameSelected(const std::string& name) {
  if (QTreeWidgetItem* item = SelectedItem()) {
    SetFolderName(*item, name);
  }
}

void FavouritesTree::RemoveSelected() {
  QTreeWidgetItem* item = SelectedItem();
  if (item == nullptr) {
    return;
  }
  // The parent id is read before the item is deleted, and every lifted child takes it.
  const std::int64_t parentId = FolderOfItem(*item).parentId;
  QTreeWidgetItem* parentItem = item->parent();
  // takeChildren detaches the children first, so deleting the item afterwards leaves them alive.
  const QList<QTreeWidgetItem*> children = item->takeChildren();
  for (QTreeWidgetItem* child : children) {
    SetFolderParent(*child, parentId);
  }
  // The children take the removed node's place among its siblings.
  if (parentItem == nullptr) {
    // Inserting at the removed item's index puts the children where it stood. Example: siblings A,
    // X, B, where X holds C and D, become A, C, D, B.
    insertTopLevelItems(indexOfTopLevelItem(item), children);
  } else {
    parentItem->insertChildren(parentItem->indexOfChild(item), children);
  }
  delete item;
  for (QTreeWidgetItem* child : children) {
    // Each lifted subtree is expanded again, so the tree stays fully open after the move.
    expandRecursively(indexFromItem(child));
  }
  if (parentItem != nullptr) {
    // The parent either lost a child or gained the removed node's children, and its image follows
    // its new child count either way.
    RefreshImage(*parentItem);
  }
}

bool FavouritesTree::SelectedIsUserFolder() const {
  const std::optional<records::FavouriteFolder> folder = SelectedFolder();
  // A folder with id 0 is excluded as well, even when it carries the user image.
  return folder && folder->imageIndex == records::kUserFolderImage && folder->id != 0;
}

}  // namespace qorvane::ui
