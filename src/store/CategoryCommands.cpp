/*
 * Category commands over two tables, hyb for industries and dqb for regions, with engine rows
 * linking to a category through their hy or dq column. Creating takes a new id from NextId and
 * inserts it with bound values; renaming sets the name and the parent together. Deleting removes
 * the category's engines' rows from the company store before the engine rows and the category row
 * in the engine store. Moving an engine writes the target id into one column and zero into the
 * other. Name and region lookups return empty results on a StoreError.
 */
#include "store/CategoryCommands.h"

#include <utility>

#include "base/Strings.h"

namespace qorvane::store {
namespace {

// The condition is appended as SQL text; DeleteCategory passes a column=id condition built from an
// integer.
std::vector<int> EngineIdsWhere(const Stores& stores, const std::string& condition) {
  std::vector<int> ids;
  for (Query query = stores.OpenMainQuery("select id from engine where " + condition); !query.Eof();
       query.Next()) {
    ids.push_back(static_cast<int>(query.Int(0)));
  }
  return ids;
}

}  // namespace

std::string_view CategoryTableOfKind(int kind) {
  // Any kind other than industry maps to the region table.
  return kind == kKindIndustry ? "hyb" : "dqb";
}

std::string ParentCaption(const Stores& stores, std::string_view table, int parentId) {
  // Parent 0 is the root, captioned with a fixed name that depends on the table.
  if (parentId == 0) {
    return table == "dqb" ? "按地区分类" : "按行业分类";
  }
  return CategoryName(stores, table, parentId);
}

std::string CategoryName(const Stores& stores, std::string_view table, int id) {
  try {
    const Query query = stores.OpenMainQuery("select name from " + std::string(table) +
                                             " where id=" + std::to_string(id));
    // A missing row or a store error both give an empty name.
    return query.Eof() ? std::string() : query.Text(0);
  } catch (const StoreError&) {
    return {};
  }
}

std::optional<InputProblem> CheckCategoryInput(std::string_view name,
                                               std::string_view parentCaption, int parentId) {
  // Checks run in order and the first failure is returned; a name that trims to nothing counts as
  // empty.
  if (text::TrimControl(name).empty()) {
    return InputProblem{"名称不能为空", InputField::Name};
  }
  if (text::TrimControl(parentCaption).empty()) {
    return InputProblem{"上级分类不能为空，请重新输入", InputField::Parent};
  }
  // A negative parent id is reported as an unknown parent; 0 passes as the root.
  if (parentId < 0) {
    return InputProblem{"找不到该上级分类", InputField::Parent};
  }
  return std::nullopt;
}

int CreateCategory(const Stores& stores, std::string_view table, int parentId,
                   std::string_view name) {
  // The next id comes back as text; if it does not parse as an integer, StoreError is thrown and
  // nothing is inserted.
  const auto id = text::ParseInteger(stores.NextId(StoreId::Engine, table, "id"));
  if (!id) {
    throw StoreError("no new category id");
  }
  stores.Exec(StoreId::Engine,
              "insert into " + std::string(table) + "(id, name, parentid) values(?, ?, ?)",
              {*id, std::string(name), std::int64_t{parentId}});
  return static_cast<int>(*id);
}

void RenameCategory(const Stores& stores, std::string_view table, int id, int parentId,
                    std::string_view name) {
  stores.Exec(StoreId::Engine,
              "update " + std::string(table) + " set name=?, parentid=? where id=?",
              {std::string(name), std::int64_t{parentId}, std::int64_t{id}});
}

CategoryRecord ChildCategoryRecord(const CategoryRecord& parent, int id, std::string name) {
  CategoryRecord record;
  record.id = id;
  record.name = std::move(name);
  record.parentId = parent.id;
  // An industry parent gives an industry child; a parent of any other kind gives a region child.
  record.CategoryKind = parent.CategoryKind == kKindIndustry ? kKindIndustry : kKindRegion;
  return record;
}

void DeleteCategory(const Stores& stores, const CategoryRecord& category) {
  // Id 0 is the root, so nothing is deleted.
  if (category.id == 0) {
    return;
  }
  const bool industry = category.CategoryKind == kKindIndustry;
  const std::string column = industry ? "hy" : "dq";
  const std::string condition = column + "=" + std::to_string(category.id);
  const std::vector<int> engineIds = EngineIdsWhere(stores, condition);
  if (!engineIds.empty()) {
    // The list starts with 0, so engine ids 7 and 9 give "0,7,9".
    std::string list = "0";
    for (const int id : engineIds) {
      list += "," + std::to_string(id);
    }
    // The engine ids were read before any delete, so the company rows can still be found by them.
    stores.ExecSQL(StoreId::Company, "delete from cominfo where engineid in (" + list + ")");
    stores.ExecSQL(StoreId::Company, "delete from failedpage where engineid in (" + list + ")");
    stores.ExecSQL(StoreId::Engine, "delete from engine where " + condition);
  }
  // The category row is deleted even when it has no engines; only the row with this id is removed.
  stores.ExecSQL(StoreId::Engine, "delete from " + std::string(industry ? "hyb" : "dqb") +
                                      " where id=" + std::to_string(category.id));
}

bool TakesSubCategories(const CategoryRecord& category) {
  return category.CategoryKind == kKindIndustry || category.CategoryKind == kKindRegion;
}

bool HoldsCategoryEngines(const CategoryRecord& category) {
  // Engines can only be moved into a category with a positive id whose kind is industry or region.
  return category.id > 0 && TakesSubCategories(category);
}

MoveResult MoveEngineToCategory(const Stores& stores, int engineId, const CategoryRecord& target) {
  if (!HoldsCategoryEngines(target)) {
    return MoveResult::NotACategory;
  }
  const bool industry = target.CategoryKind == kKindIndustry;
  // Moving to region 12 sets hy to 0 and dq to 12.
  const std::int64_t hy = industry ? target.id : 0;
  const std::int64_t dq = industry ? 0 : target.id;
  const Query query =
      stores.OpenMainQuery("select hy, dq from engine where id=?", {std::int64_t{engineId}});
  if (query.Eof()) {
    return MoveResult::NotFound;
  }
  // When both columns already match, nothing is written.
  if (query.Int("hy") == hy && query.Int("dq") == dq) {
    return MoveResult::Unchanged;
  }
  stores.Exec(StoreId::Engine, "update engine set hy=?, dq=? where id=?",
              {hy, dq, std::int64_t{engineId}});
  return MoveResult::Moved;
}

std::vector<std::string> RegionBoxItems(const Stores& stores) {
  // The prompt is always the first item; rows read before a store error stay in the list.
  std::vector<std::string> items{kRegionBoxPrompt};
  try {
    for (Query query = stores.OpenMainQuery("select name from dqlist order by sortid");
         !query.Eof(); query.Next()) {
      items.push_back(query.Text(0));
    }
  } catch (const StoreError&) {
    // The box keeps its prompt only.
  }
  return items;
}

}  // namespace qorvane::store
