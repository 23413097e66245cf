/*
 * Checks category handling over the engine store's region table dqb and industry table hyb. It
 * covers how CategoryTree builds, orders and prunes its nodes, and the free commands that check
 * input, create, rename and delete categories and move engines. The fixture inserts rows directly,
 * then either builds a tree or calls a command and counts rows afterwards. Deleting a category
 * reaches into engine and into cominfo in the company store, so tests write to both stores. Names
 * renders the flattened tree with one dash per level, so a whole tree compares as one vector.
 */
#include <gtest/gtest.h>

#include "store/CategoryCommands.h"
#include "store/CategoryTree.h"
#include "support/StoreFixture.h"

namespace qorvane::store {
namespace {

class Categories : public ::testing::Test {
 protected:
  // A missing sortid is stored as SQL NULL rather than as a number.
  void Region(int id, const std::string& name, int parent, std::optional<int> sortid) {
    stores().Exec(StoreId::Engine, "insert into dqb(id, name, ParentID, sortid) values(?,?,?,?)",
                  {std::int64_t{id}, name, std::int64_t{parent},
                   sortid ? SqlValue(std::int64_t{*sortid}) : SqlValue(nullptr)});
  }
  void Industry(int id, const std::string& name, int parent) {
    stores().Exec(StoreId::Engine, "insert into hyb(id, name, ParentID) values(?,?,?)",
                  {std::int64_t{id}, name, std::int64_t{parent}});
  }
  void Engine(int id, int hy, int dq) {
    stores().Exec(StoreId::Engine, "insert into engine(id, name, hy, dq) values(?, 'e', ?, ?)",
                  {std::int64_t{id}, std::int64_t{hy}, std::int64_t{dq}});
  }
  void Record(int engineId) {
    stores().Exec(StoreId::Company, "insert into cominfo(name, engineid) values('c', ?)",
                  {std::int64_t{engineId}});
  }
  // The expected vectors show Flatten listing each node before its children. Depth counts the
  // parent links up to a top-level node.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const CategoryNode* node : tree_.Flatten()) {
      std::string indent(static_cast<std::size_t>(Depth(node)), '-');
      names.push_back(indent + node->record.name);
    }
    return names;
  }
  static int Depth(const CategoryNode* node) {
    int depth = 0;
    for (; node->parent != nullptr; node = node->parent) {
      ++depth;
    }
    return depth;
  }
  // Expects a query whose first column is a single count.
  std::int64_t Count(StoreId store, const std::string& sql) {
    return stores().OpenQuery(store, sql).Int(0);
  }

  Stores& stores() { return fixture_.Stores(); }
  test::StoreFixture fixture_{false};
  CategoryTree tree_;
};

TEST_F(Categories, TreeOrderImagesAndTheStartNode) {
  Region(1, "北京", 0, 2);
  Region(2, "广东", 0, 1);
  Region(3, "广州", 2, 3);
  Region(4, "孤儿", 99, 4);  // its parent does not exist
  Industry(7, "机械", 0);
  tree_.Build(stores());
  // The fixed roots come first: keyword search, scheduled tasks, industries, then regions. Regions
  // follow sortid, so 广东 (1) precedes 北京 (2). 孤儿, whose parent 99 is absent, is kept as a
  // top-level node at the end.
  EXPECT_EQ(Names(), (std::vector<std::string>{"按关键字搜索", "计划任务", "按行业搜索", "-机械",
                                               "按地区搜索", "-广东", "--广州", "-北京", "孤儿"}));
  // The start node is the first industry category, 机械, not a root.
  const CategoryNode* start = tree_.StartNode();
  EXPECT_EQ(start->record.name, "机械");
  EXPECT_EQ(start->record.CategoryKind, kKindIndustry);
  const auto top = tree_.Flatten();
  EXPECT_EQ(top[0]->image, kImageKeywordRoot);
  EXPECT_EQ(top[0]->record.id, -1);
  EXPECT_EQ(top[1]->image, kImageScheduleRoot);
  EXPECT_EQ(top[1]->record.CategoryKind, kKindScheduleRoot);
  // 广东 has a child and gets the folder image; the leaf 广州 gets the category image.
  EXPECT_EQ(tree_.FindCategoryNode(2)->image, kImageFolder);
  EXPECT_EQ(tree_.FindCategoryNode(3)->image, kImageCategory);
  EXPECT_EQ(tree_.FindCategoryNode(3)->record.CategoryKind, kKindRegion);
}

TEST_F(Categories, IndustryRowsAreReadInDescendingIdOrder) {
  Region(5, "区域五", 0, 1);
  Industry(9, "先读的子行业", 5);  // parent 5 is only a region node when it is read
  Industry(5, "行业五", 0);
  Industry(8, "孤立的子行业", 6);  // parent 6 is read after it
  Industry(6, "行业六", 0);
  // Rows come in descending id: 9, 8, 6, 5. Row 9 finds id 5 only as the region 区域五 and is filed
  // under it. Row 8 finds no 6 yet and stays at the top level. 行业六 is placed before 行业五.
  tree_.Build(stores());
  EXPECT_EQ(Names(), (std::vector<std::string>{"按关键字搜索", "计划任务", "按行业搜索", "-行业六",
                                               "-行业五", "按地区搜索", "-区域五", "--先读的子行业",
                                               "孤立的子行业"}));
  // With only region categories, the start node is the first region.
  CategoryTree regionsOnly;
  // With hyb emptied, the start node falls back to the region root 按地区搜索 itself.
  stores().ExecSQL(StoreId::Engine, "delete from hyb");
  regionsOnly.Build(stores());
  EXPECT_EQ(regionsOnly.StartNode()->record.name, "按地区搜索");
}

TEST_F(Categories, InputChecksInTheirOrder) {
  // Errors come in a fixed order. A blank name comes first, even when the parent is blank too.
  // Then a blank parent text, then a parent id not found, here -2 with the caption 计划任务. Parent id
  // 0 with a caption passes.
  EXPECT_EQ(CheckCategoryInput("  ", "", -1)->message, "名称不能为空");
  EXPECT_EQ(CheckCategoryInput("  ", "", -1)->focus, InputField::Name);
  EXPECT_EQ(CheckCategoryInput("新", " ", 3)->message, "上级分类不能为空，请重新输入");
  EXPECT_EQ(CheckCategoryInput("新", "计划任务", -2)->message, "找不到该上级分类");
  EXPECT_EQ(CheckCategoryInput("新", "计划任务", -2)->focus, InputField::Parent);
  EXPECT_FALSE(CheckCategoryInput("新", "按地区分类", 0).has_value());
}

TEST_F(Categories, CreateAndRenameBindTheName) {
  Region(4, "广东", 0, 1);
  // Id 0 names a table's root; other ids are looked up in that table.
  EXPECT_EQ(ParentCaption(stores(), "dqb", 0), "按地区分类");
  EXPECT_EQ(ParentCaption(stores(), "hyb", 0), "按行业分类");
  EXPECT_EQ(ParentCaption(stores(), "dqb", 4), "广东");
  // The quote and the semicolon must be stored exactly as typed.
  const std::string name = "O'Brien's; drop table dqb";
  const int id = CreateCategory(stores(), "dqb", 4, name);
  // The new id is one past the highest, 4, and the new row's sortid is NULL. In the empty hyb the
  // first id is 1.
  EXPECT_EQ(id, 5);
  EXPECT_EQ(CategoryName(stores(), "dqb", id), name);
  EXPECT_TRUE(stores().OpenMainQuery("select sortid from dqb where id=5").IsNull(0));
  EXPECT_EQ(CreateCategory(stores(), "hyb", 0, "机械"), 1);
  // RenameCategory takes the parent id as well as the new name.
  RenameCategory(stores(), "dqb", id, 4, "深圳");
  EXPECT_EQ(CategoryName(stores(), "dqb", id), "深圳");
}

TEST_F(Categories, DeletingARegionTakesItsEnginesAndTheirRecords) {
  Region(2, "广东", 0, 1);
  Region(3, "广州", 2, 2);
  Engine(5, 0, 2);
  Engine(7, 0, 2);
  Engine(8, 0, 3);
  for (const int engine : {0, 5, 7, 8}) {
    Record(engine);
  }
  // Deleting 广东 removes engines 5 and 7 filed under it. Engine 8, under the sub-category 广州, is
  // kept.
  DeleteCategory(stores(), {2, "广东", 0, kKindRegion});
  EXPECT_EQ(Count(StoreId::Engine, "select count(*) from engine"), 1);
  // The records of engine 0 go too: the id list starts with 0.
  EXPECT_EQ(Count(StoreId::Company, "select count(*) from cominfo"), 1);
  EXPECT_EQ(Count(StoreId::Engine, "select count(*) from dqb"), 1);  // the sub-category stays
}

TEST_F(Categories, DeletingAnIndustryWithoutEnginesAndTheKeywordRoot) {
  Industry(4, "机械", 0);
  Engine(9, 0, -1);  // created while the keyword root was selected
  Record(9);
  Record(0);
  // An industry without engines is deleted alone: no record goes, not even that of engine 0.
  DeleteCategory(stores(), {4, "机械", 0, kKindIndustry});
  EXPECT_EQ(Count(StoreId::Engine, "select count(*) from hyb"), 0);
  EXPECT_EQ(Count(StoreId::Company, "select count(*) from cominfo"), 2);
  // The keyword root takes the engines filed with dq -1, here engine 9, and with them every
  // record, engine 0's included.
  DeleteCategory(stores(), {-1, "按关键字搜索", 0, kKindKeywordRoot});
  EXPECT_EQ(Count(StoreId::Engine, "select count(*) from engine"), 0);
  EXPECT_EQ(Count(StoreId::Company, "select count(*) from cominfo"), 0);
  DeleteCategory(stores(), {0, "按地区搜索", 0, kKindRegion});  // a root: nothing happens
}

TEST_F(Categories, RemovingANodeTakesItsSubtree) {
  Region(2, "广东", 0, 1);
  Region(3, "广州", 2, 2);
  tree_.Build(stores());
  ASSERT_EQ(tree_.FindCategoryNode(2)->image, kImageFolder);
  // Removing the last child turns the parent back to the category image.
  tree_.Remove(tree_.FindCategoryNode(3));
  EXPECT_EQ(tree_.FindCategoryNode(2)->image, kImageCategory);  // its last sub-category went
  // The tree is rebuilt since it was changed by hand. Removing 广东 also removes 广州 below it.
  tree_.Build(stores());
  tree_.Remove(tree_.FindCategoryNode(2));
  EXPECT_EQ(tree_.FindCategoryNode(3), nullptr);
  // The roots with id 0, for industries and regions, keep the folder image although empty. The
  // keyword and schedule roots never show it.
  for (const auto& root : tree_.TopLevel()) {
    EXPECT_EQ(root->image == kImageFolder, root->record.id == 0) << root->record.name;  // emptied
  }
  // The keyword root can be removed like any node, which leaves 计划任务 first.
  tree_.Remove(tree_.FindCategoryNode(-1));
  EXPECT_EQ(tree_.Flatten().front()->record.name, "计划任务");
}

TEST_F(Categories, MovingAnEngine) {
  Engine(5, 0, 2);
  // Engine 5 already has dq 2, so a move to region 2 changes nothing.
  EXPECT_EQ(MoveEngineToCategory(stores(), 5, {2, "广东", 0, kKindRegion}), MoveResult::Unchanged);
  // Moving to an industry sets hy to 7 and clears dq to 0.
  EXPECT_EQ(MoveEngineToCategory(stores(), 5, {7, "机械", 0, kKindIndustry}), MoveResult::Moved);
  const Query moved = stores().OpenMainQuery("select hy, dq from engine where id=5");
  EXPECT_EQ(moved.Int("hy"), 7);
  EXPECT_EQ(moved.Int("dq"), 0);
  // Engine 6 does not exist.
  EXPECT_EQ(MoveEngineToCategory(stores(), 6, {2, "广东", 0, kKindRegion}), MoveResult::NotFound);

  // No list shows an engine filed under a root, so none is moved there.
  const CategoryRecord roots[] = {{0, "按地区分类", 0, kKindRegion},
                                  {0, "按行业分类", 0, kKindIndustry},
                                  {-1, "按关键字搜索", 0, kKindKeywordRoot},
                                  {-2, "计划任务", 0, kKindScheduleRoot}};
  for (const CategoryRecord& root : roots) {
    EXPECT_EQ(MoveEngineToCategory(stores(), 5, root), MoveResult::NotACategory) << root.name;
  }
  // A refused move leaves hy and dq as they were.
  const Query kept = stores().OpenMainQuery("select hy, dq from engine where id=5");
  EXPECT_EQ(kept.Int("hy"), 7);
  EXPECT_EQ(kept.Int("dq"), 0);
}

TEST(CategoryRecords, ANewChildIsAnIndustryOnlyUnderAnIndustryNode) {
  struct Case {
    CategoryRecord parent;
    int kind;
  };
  // Only industry parents, root or category, give industry children. The keyword and schedule
  // roots give region children.
  const Case cases[] = {
      {{0, "按行业分类", 0, kKindIndustry}, kKindIndustry},
      {{7, "机械", 0, kKindIndustry}, kKindIndustry},
      {{0, "按地区分类", 0, kKindRegion}, kKindRegion},
      {{2, "广东", 0, kKindRegion}, kKindRegion},
      {{-1, "按关键字搜索", 0, kKindKeywordRoot}, kKindRegion},
      {{-2, "计划任务", 0, kKindScheduleRoot}, kKindRegion},
  };
  for (const Case& c : cases) {
    // The child takes the given id and name, with the parent's id as its parentId.
    const CategoryRecord child = ChildCategoryRecord(c.parent, 40, "新分类");
    EXPECT_EQ(child.CategoryKind, c.kind) << c.parent.name;
    EXPECT_EQ(child.parentId, c.parent.id) << c.parent.name;
    EXPECT_EQ(child.id, 40);
    EXPECT_EQ(child.name, "新分类");
  }
}

TEST_F(Categories, RegionBoxItems) {
  // RegionBoxItems starts with a placeholder and orders dqlist names by sortid, so 北京 (1) comes
  // before 上海 (2).
  stores().ExecSQL(StoreId::Engine,
                   "insert into dqlist(name, sortid) values('上海', 2), ('北京', 1)");
  EXPECT_EQ(RegionBoxItems(stores()), (std::vector<std::string>{"==请选择地区==", "北京", "上海"}));
  // Without the dqlist table only the placeholder is left, and nothing is thrown.
  stores().ExecSQL(StoreId::Engine, "drop table dqlist");
  EXPECT_EQ(RegionBoxItems(stores()), (std::vector<std::string>{"==请选择地区=="}));
}

}  // namespace
}  // namespace qorvane::store
