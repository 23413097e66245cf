#pragma once

// Mirrors a store::CategoryTree in a QTreeWidget, item for node; each item carries its
// node.

#include <QTreeWidget>

#include "store/CategoryTree.h"

namespace qorvane::ui {

// Empties the widget and adds one item per node, fully expanded.
void FillCategoryTree(QTreeWidget& tree, const store::CategoryTree& categories);

// Adds the item of a node under parentItem (at the top level when null).
QTreeWidgetItem* AddCategoryItem(QTreeWidget& tree, QTreeWidgetItem* parentItem,
                                 store::CategoryNode* node);

// The node an item shows, or null.
store::CategoryNode* NodeOf(const QTreeWidgetItem* item);

// Brings an item's caption and image up to date with its node.
void RefreshCategoryItem(QTreeWidgetItem& item);

}  // namespace qorvane::ui
