/*
 * Filters a category tree by text and restores it. ShowMatchingCategories hides items whose branch
 * has no match; with empty text it shows every item and expands only the current item's branch.
 */
#include "store/ui/CategoryTreeFilter.h"

#include <QTreeWidget>

namespace qorvane::ui {
namespace {

// Shows the item when it or a descendant matches; returns whether it is shown.
bool ShowIfMatching(QTreeWidgetItem& item, const QString& text) {
  bool descendantMatches = false;
  for (int i = 0; i < item.childCount(); ++i) {
    // The recursive call comes first, so the || never skips it and every child is updated even
    // after a match.
    descendantMatches = ShowIfMatching(*item.child(i), text) || descendantMatches;
  }
  const bool shown = descendantMatches || item.text(0).contains(text, Qt::CaseInsensitive);
  item.setHidden(!shown);
  // An item is expanded only when a descendant matches, so an item matched by its own text alone
  // stays collapsed.
  item.setExpanded(descendantMatches);
  return shown;
}

void ShowAll(QTreeWidgetItem& item) {
  item.setHidden(false);
  for (int i = 0; i < item.childCount(); ++i) {
    ShowAll(*item.child(i));
  }
}

}  // namespace

void ExpandOnlyBranchOf(QTreeWidget& tree, QTreeWidgetItem* item) {
  tree.collapseAll();
  if (item == nullptr) {
    return;
  }
  for (QTreeWidgetItem* step = item; step != nullptr; step = step->parent()) {
    step->setExpanded(true);
  }
  tree.scrollToItem(item);
}

void ShowMatchingCategories(QTreeWidget& tree, const QString& text) {
  const QString wanted = text.trimmed();
  for (int i = 0; i < tree.topLevelItemCount(); ++i) {
    QTreeWidgetItem& top = *tree.topLevelItem(i);
    if (wanted.isEmpty()) {
      ShowAll(top);
    } else {
      ShowIfMatching(top, wanted);
    }
  }
  if (wanted.isEmpty()) {
    ExpandOnlyBranchOf(tree, tree.currentItem());
  }
}

}  // namespace qorvane::ui
