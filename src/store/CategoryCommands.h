#pragma once

// Store effects of the category commands: create, rename and delete a category, move an
// engine into another category, and the items of the region box of the keyword page.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/CategoryTree.h"
#include "store/Stores.h"

namespace qorvane::store {

// Table of the categories of a node kind: "hyb" for industry nodes, "dqb" for every other.
std::string_view CategoryTableOfKind(int kind);

// Text of the "上级分类：" field: the parent's name, or the tree's name at the top level.
std::string ParentCaption(const Stores& stores, std::string_view table, int parentId);
// Name of the category with that id, or empty text.
std::string CategoryName(const Stores& stores, std::string_view table, int id);

enum class InputField { Name, Parent };
struct InputProblem {
  std::string message;
  InputField focus;
};
// The checks of the category dialog, in their order; nullopt when the input is good.
std::optional<InputProblem> CheckCategoryInput(std::string_view name,
                                               std::string_view parentCaption, int parentId);

// Inserts a category with a fresh id (the name bound) and returns that id; throws
// StoreError when it cannot be stored.
int CreateCategory(const Stores& stores, std::string_view table, int parentId,
                   std::string_view name);
void RenameCategory(const Stores& stores, std::string_view table, int id, int parentId,
                    std::string_view name);

// The record of a category just created under a parent node: an industry under an industry
// node, a region under any other.
CategoryRecord ChildCategoryRecord(const CategoryRecord& parent, int id, std::string name);

// Deletes the category of a node with its engines and their company records (nothing for
// id 0). Sub-categories stay in the store.
void DeleteCategory(const Stores& stores, const CategoryRecord& category);

// True for a region or industry category below its root: the only nodes whose engines a
// category list shows, so the only places a category engine may be filed under.
bool HoldsCategoryEngines(const CategoryRecord& category);

// True for a region or industry node, roots included: the keyword and schedule roots take no
// sub-category.
bool TakesSubCategories(const CategoryRecord& category);

enum class MoveResult { Moved, Unchanged, NotFound, NotACategory };
// Files the engine under the category of the target node; a target that holds no category
// engines is refused.
MoveResult MoveEngineToCategory(const Stores& stores, int engineId, const CategoryRecord& target);

// Items of the region box: the prompt, then the dqlist names in sortid order.
std::vector<std::string> RegionBoxItems(const Stores& stores);
inline constexpr const char* kRegionBoxPrompt = "==请选择地区==";

}  // namespace qorvane::store
