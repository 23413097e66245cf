#pragma once

// What of a long category tree is shown: the branch down to the selected node, or the
// categories whose names hold a searched text, each with its parents.

#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

namespace qorvane::ui {

// Collapses every other branch and expands the path down to the item (the item too), then
// scrolls it into view.
void ExpandOnlyBranchOf(QTreeWidget& tree, QTreeWidgetItem* item);

// Hides the items whose caption does not hold text (any case) and that have no descendant
// that does; the parents of the shown matches are expanded. An empty text shows all items
// again with only the current item's branch expanded.
void ShowMatchingCategories(QTreeWidget& tree, const QString& text);

}  // namespace qorvane::ui
