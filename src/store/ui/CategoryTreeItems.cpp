/*
 * Mirrors category nodes as tree items. AddBranch walks a node's children depth first, and
 * AddCategoryItem creates each item and stores the node's address in a private item role that
 * NodeOf reads back. RefreshCategoryItem redraws the caption and icon from that node, so the item
 * keeps no copy of the name.
 */
#include "store/ui/CategoryTreeItems.h"

#include "base/ui/AppIcons.h"

namespace qorvane::ui {
namespace {

// User data slot of column 0 that holds the node's address. The item does not own the node it
// points to.
constexpr int kNodeRole = Qt::UserRole + 1;

QIcon NodeIcon(int image) {
  switch (image) {
    case store::kImageFolder:
      return ThemedIcon("folder", QStyle::SP_DirIcon);
    case store::kImageKeywordRoot:
      return ThemedIcon("edit-find", QStyle::SP_FileDialogContentsView);
    case store::kImageScheduleRoot:
      return ThemedIcon("appointment-new", QStyle::SP_BrowserReload);
    // Any image value other than folders and the two root kinds gets the document icon.
    default:
      return ThemedIcon("folder-documents", QStyle::SP_FileDialogDetailedView);
  }
}

void AddBranch(QTreeWidget& tree, QTreeWidgetItem* parentItem, store::CategoryNode* node) {
  QTreeWidgetItem* item = AddCategoryItem(tree, parentItem, node);
  for (const auto& child : node->children) {
    AddBranch(tree, item, child.get());
  }
}

}  // namespace

void FillCategoryTree(QTreeWidget& tree, const store::CategoryTree& categories) {
  // Cleared first, so a refill does not add a second copy of every branch.
  tree.clear();
  for (const auto& node : categories.TopLevel()) {
    AddBranch(tree, nullptr, node.get());
  }
  tree.expandAll();
}

QTreeWidgetItem* AddCategoryItem(QTreeWidget& tree, QTreeWidgetItem* parentItem,
                                 store::CategoryNode* node) {
  auto* item = parentItem != nullptr ? new QTreeWidgetItem(parentItem) : new QTreeWidgetItem(&tree);
  // Must be set before the refresh: the refresh finds the node through NodeOf and would leave the
  // item blank without it.
  item->setData(0, kNodeRole, QVariant::fromValue(static_cast<void*>(node)));
  RefreshCategoryItem(*item);
  return item;
}

store::CategoryNode* NodeOf(const QTreeWidgetItem* item) {
  if (item == nullptr) {
    return nullptr;
  }
  return static_cast<store::CategoryNode*>(item->data(0, kNodeRole).value<void*>());
}

void RefreshCategoryItem(QTreeWidgetItem& item) {
  if (const store::CategoryNode* node = NodeOf(&item)) {
    item.setText(0, QString::fromStdString(node->record.name));
    item.setIcon(0, NodeIcon(node->image));
  }
}

}  // namespace qorvane::ui
