/*
 * Builds and edits an in-memory tree of category nodes read from the dqb and hyb tables. Each node
 * owns its children through unique pointers and keeps a raw pointer back to its parent. Rows find
 * their parent by id among the nodes already in the tree, so the order of Build's steps decides
 * where rows land. Node images mark folders: adding a child makes the parent a folder, and
 * removing the last child turns it back into a category.
 */
#include "store/CategoryTree.h"

#include <algorithm>
#include <functional>

namespace qorvane::store {

void CategoryTree::Build(const Stores& stores) {
  topLevel_.clear();
  // Each InsertAtTop goes in front, so the final top level is: keyword root, schedule root,
  // industry root, region root, then any row whose parent was not found. While dqb rows load, the
  // region root is the only node with id 0, so ParentID 0 rows land under it. The industry root is
  // inserted before hyb rows load, so it is found first for ParentID 0.
  InsertAtTop({0, "按地区搜索", 0, kKindRegion}, kImageFolder);
  AddRows(stores, "select * from dqb order by sortid", kKindRegion);
  InsertAtTop({0, "按行业搜索", 0, kKindIndustry}, kImageFolder);
  AddRows(stores, "select * from hyb order by id DESC", kKindIndustry);
  InsertAtTop({-2, "计划任务", 0, kKindScheduleRoot}, kImageScheduleRoot);
  InsertAtTop({-1, "按关键字搜索", 0, kKindKeywordRoot}, kImageKeywordRoot);
}

void CategoryTree::AddRows(const Stores& stores, const std::string& sql, int kind) {
  for (Query query = stores.OpenMainQuery(sql); !query.Eof(); query.Next()) {
    CategoryRecord record{static_cast<int>(query.Int("id")), query.Text("name"),
                          static_cast<int>(query.Int("ParentID")), kind};
    // The first node with that id in tree order, or null. A parent that is not yet in the tree
    // sends the row to the top level.
    CategoryNode* parent = FindCategoryNode(record.parentId);
    AddChild(parent, std::move(record));
  }
}

CategoryNode* CategoryTree::FindCategoryNode(int id) const {
  for (CategoryNode* node : Flatten()) {
    if (node->record.id == id) {
      return node;
    }
  }
  return nullptr;
}

std::vector<CategoryNode*> CategoryTree::Flatten() const {
  std::vector<CategoryNode*> nodes;
  const std::function<void(const std::vector<std::unique_ptr<CategoryNode>>&)> visit =
      [&](const std::vector<std::unique_ptr<CategoryNode>>& level) {
        for (const auto& node : level) {
          nodes.push_back(node.get());
          visit(node->children);
        }
      };
  visit(topLevel_);
  return nodes;
}

CategoryNode* CategoryTree::StartNode() const {
  const std::vector<CategoryNode*> nodes = Flatten();
  if (nodes.empty()) {
    return nullptr;
  }
  // With the keyword, schedule and industry roots first, index 3 is the node right after the
  // industry root, or the last node when fewer than four exist.
  return nodes[std::min<std::size_t>(kStartNodeIndex, nodes.size() - 1)];
}

CategoryNode* CategoryTree::AddChild(CategoryNode* parent, CategoryRecord record) {
  auto node = std::make_unique<CategoryNode>();
  node->record = std::move(record);
  node->image = kImageCategory;
  node->parent = parent;
  CategoryNode* added = node.get();
  if (parent == nullptr) {
    topLevel_.push_back(std::move(node));
  } else {
    parent->image = kImageFolder;
    parent->children.push_back(std::move(node));
  }
  return added;
}

CategoryNode* CategoryTree::InsertAtTop(CategoryRecord record, int image) {
  auto node = std::make_unique<CategoryNode>();
  node->record = std::move(record);
  node->image = image;
  CategoryNode* added = node.get();
  topLevel_.insert(topLevel_.begin(), std::move(node));
  return added;
}

void CategoryTree::Remove(CategoryNode* node) {
  CategoryNode* parent = node->parent;
  auto& siblings = parent == nullptr ? topLevel_ : parent->children;
  // Erasing the unique pointer frees the node and its whole subtree, so node and every pointer
  // into that subtree dangle afterwards.
  std::erase_if(siblings, [node](const auto& entry) { return entry.get() == node; });
  // A category without sub-categories is no folder any more; the roots always are.
  if (parent != nullptr && parent->children.empty() && parent->record.id != 0) {
    parent->image = kImageCategory;
  }
}

}  // namespace qorvane::store
