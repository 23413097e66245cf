#pragma once

// The category tree: region and industry categories under their roots, plus the keyword
// and schedule roots. The window mirrors this tree node for node.

#include <memory>
#include <string>
#include <vector>

#include "store/Stores.h"

namespace qorvane::store {

enum CategoryKindCode : int {
  kKindIndustry = 0,       // industry node or the industry root
  kKindRegion = 1,         // region node or the region root
  kKindKeywordRoot = -1,   // "按关键字搜索"
  kKindScheduleRoot = -2,  // "计划任务"
};

// Node images, as indexes of the tree's image list.
enum NodeImage : int {
  kImageFolder = 0,
  kImageCategory = 2,
  kImageKeywordRoot = 3,
  kImageScheduleRoot = 11,
};

// The record attached to every node.
struct CategoryRecord {
  int id = 0;
  std::string name;
  int parentId = 0;
  int CategoryKind = kKindRegion;
};

struct CategoryNode {
  CategoryRecord record;
  int image = kImageCategory;
  CategoryNode* parent = nullptr;
  std::vector<std::unique_ptr<CategoryNode>> children;
};

inline constexpr int kStartNodeIndex = 3;

class CategoryTree {
 public:
  // BuildCategoryTrees: roots, region rows by sortid, industry rows by id descending.
  void Build(const Stores& stores);

  const std::vector<std::unique_ptr<CategoryNode>>& TopLevel() const { return topLevel_; }

  // The first node, in tree order from the top, whose record id equals id.
  CategoryNode* FindCategoryNode(int id) const;

  // Every node in tree order over the fully expanded tree.
  std::vector<CategoryNode*> Flatten() const;

  // The node selected at start: index 3 of the expanded tree, or the last node when the
  // tree is shorter.
  CategoryNode* StartNode() const;

  // Appends a category node under parent (at the top level when parent is null) and marks
  // the parent as a folder.
  CategoryNode* AddChild(CategoryNode* parent, CategoryRecord record);
  // Puts a node at the very top of the tree.
  CategoryNode* InsertAtTop(CategoryRecord record, int image);
  // Removes a node with everything under it; a parent left without children stops being a
  // folder.
  void Remove(CategoryNode* node);

 private:
  void AddRows(const Stores& stores, const std::string& sql, int kind);

  std::vector<std::unique_ptr<CategoryNode>> topLevel_;
};

}  // namespace qorvane::store
