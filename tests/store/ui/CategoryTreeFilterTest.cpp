// The category tree's filter and branch view on a small tree made by hand.

#include <gtest/gtest.h>

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "store/ui/CategoryTreeFilter.h"

namespace qorvane::ui {
namespace {

class CategoryTreeFilter : public ::testing::Test {
 protected:
  // Two roots and seven items in all. Everything starts expanded, so the tests can see which
  // branches the filter opens and closes.
  CategoryTreeFilter() {
    QTreeWidgetItem* industry = Add(nullptr, "行业分类");
    QTreeWidgetItem* machines = Add(industry, "机械设备");
    Add(machines, "数控机床");
    Add(industry, "化工原料");
    QTreeWidgetItem* regions = Add(nullptr, "地区分类");
    QTreeWidgetItem* guangdong = Add(regions, "广东");
    Add(guangdong, "深圳 Shenzhen");
    tree_.expandAll();
  }

  QTreeWidgetItem* Add(QTreeWidgetItem* parent, const char* caption) {
    // With no parent, the item becomes a top-level item of tree_, which owns and deletes every
    // item.
    auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&tree_);
    item->setText(0, QString::fromUtf8(caption));
    return item;
  }
  // Captions in this tree are unique, so front() is the one match. The caption must exist, because
  // front() on an empty list is undefined.
  QTreeWidgetItem* Item(const char* caption) {
    return tree_.findItems(QString::fromUtf8(caption), Qt::MatchExactly | Qt::MatchRecursive)
        .front();
  }
  QStringList Shown() {
    QStringList shown;
    // The iterator visits every item in pre-order, hidden or not, so the result is the visible
    // captions in tree order.
    for (QTreeWidgetItemIterator it(&tree_); *it != nullptr; ++it) {
      if (!(*it)->isHidden()) {
        shown << (*it)->text(0);
      }
    }
    return shown;
  }

  QTreeWidget tree_;
};

TEST_F(CategoryTreeFilter, ShowsMatchesWithTheirParentsOnly) {
  // Matching ignores letter case and surrounding spaces. A match shows its ancestors but not its
  // children, so '分类' shows only the two roots and '广东' hides its child.
  const struct {
    const char* text;
    QStringList shown;
  } cases[] = {
      {"机床", {"行业分类", "机械设备", "数控机床"}},
      {"机", {"行业分类", "机械设备", "数控机床"}},
      {"分类", {"行业分类", "地区分类"}},
      {"shenzhen", {"地区分类", "广东", "深圳 Shenzhen"}},
      {" 广东 ", {"地区分类", "广东"}},
      {"没有这个", {}},
  };
  for (const auto& c : cases) {
    ShowMatchingCategories(tree_, QString::fromUtf8(c.text));
    EXPECT_EQ(Shown(), c.shown) << c.text;
  }
  ShowMatchingCategories(tree_, QStringLiteral("机床"));
  // The filter also expands the parents of a match.
  EXPECT_TRUE(Item("机械设备")->isExpanded());
}

TEST_F(CategoryTreeFilter, AnEmptyTextShowsAllWithOnlyTheCurrentBranchOpen) {
  tree_.setCurrentItem(Item("广东"));
  ShowMatchingCategories(tree_, QStringLiteral("机床"));
  // An empty text shows all seven items again, expands the current item and its ancestors, and
  // collapses every other branch.
  ShowMatchingCategories(tree_, QString());
  EXPECT_EQ(Shown().size(), 7);
  EXPECT_TRUE(Item("地区分类")->isExpanded());
  EXPECT_TRUE(Item("广东")->isExpanded());
  EXPECT_FALSE(Item("行业分类")->isExpanded());
  EXPECT_FALSE(Item("机械设备")->isExpanded());
}

}  // namespace
}  // namespace qorvane::ui
