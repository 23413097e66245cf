// The window's category tree: it opens on the selected node with only that branch open,
// and the filter box above it narrows it to matching categories.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "app/ui/MainWindowFixture.h"

namespace qorvane::ui::test {
namespace {

// An item counts as visible only if it is not hidden and every ancestor up to the root is both
// expanded and not hidden; a top-level item has no parent, so only its own hidden flag decides.
bool ShownInTree(const QTreeWidgetItem* item) {
  for (const QTreeWidgetItem* above = item->parent(); above != nullptr; above = above->parent()) {
    if (!above->isExpanded() || above->isHidden()) {
      return false;
    }
  }
  return !item->isHidden();
}

TEST(CategoryTreeView, OpensOnTheSelectedNodeWithOnlyItsBranchExpanded) {
  MainWindowFixture fixture;
  fixture.Open();
  auto* tree = fixture.Find<QTreeWidget>("trvSort");
  QTreeWidgetItem* current = tree->currentItem();
  ASSERT_NE(current, nullptr);
  EXPECT_TRUE(ShownInTree(current));
  // Each item must be expanded exactly when it lies on the path from the current item up to the
  // root and has children, so a leaf on that branch and every item off it stay collapsed.
  for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) {
    bool onBranch = false;
    for (const QTreeWidgetItem* step = current; step != nullptr; step = step->parent()) {
      onBranch = onBranch || step == *it;
    }
    EXPECT_EQ((*it)->isExpanded(), onBranch && (*it)->childCount() > 0)
        << (*it)->text(0).toStdString();
  }
}

TEST(CategoryTreeView, TheFilterBoxShowsMatchingCategoriesWithTheirParents) {
  MainWindowFixture fixture;
  fixture.Open();
  auto* tree = fixture.Find<QTreeWidget>("trvSort");
  auto* filter = fixture.Find<QLineEdit>("edtSortFilter");
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(filter->placeholderText(), "查找分类");
  // All items are counted before filtering, as the baseline the filtered count must fall below and
  // the cleared count must return to.
  const int all = [&] {
    int count = 0;
    for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) {
      ++count;
    }
    return count;
  }();

  // Typed as an input method hands it over: one key event carrying the text.
  QTest::sendKeyEvent(QTest::Click, filter, Qt::Key_unknown, QStringLiteral("演示"), {});
  QStringList shown;
  // An item the filter leaves visible must also be reachable, so its ancestors must have been kept
  // shown and expanded along with it.
  for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) {
    if (!(*it)->isHidden()) {
      shown << (*it)->text(0);
      EXPECT_TRUE(ShownInTree(*it)) << (*it)->text(0).toStdString();
    }
  }
  EXPECT_TRUE(shown.contains(QStringLiteral("演示目录"))) << shown.join(',').toStdString();
  EXPECT_LT(shown.size(), all);

  // Clearing the box must unhide every item and leave the current item reachable.
  filter->clear();
  int visible = 0;
  for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) {
    visible += (*it)->isHidden() ? 0 : 1;
  }
  EXPECT_EQ(visible, all);
  EXPECT_TRUE(ShownInTree(tree->currentItem()));
}

}  // namespace
}  // namespace qorvane::ui::test
