#pragma once

// The template copy dialog without its window: a query lists engines by name, and the
// checked ones receive the field templates of the engine being edited.

#include <string>
#include <string_view>
#include <vector>

#include "store/Stores.h"

namespace qorvane::engines {

inline constexpr const char* kQueryFirst = "请先查询";
inline constexpr const char* kTemplateCopyDone = "完成";

// One row of the engine editor's field template list: the engine column it names and the
// template text as edited (ComName in plain text).
struct FieldTemplateRow {
  std::string fieldName;
  std::string text;
};

class TemplateCopy {
 public:
  struct Entry {
    std::string text;  // the engine id, ",", the engine name
    bool checked = false;
  };

  enum class Outcome {
    QueryFirst,  // no query has run or it listed nothing: warn kQueryFirst and stay open
    Done,        // templates written: inform kTemplateCopyDone
  };

  // "查询": every engine whose name begins with the keyword (all engines for an empty one),
  // in id order, unchecked. The keyword is matched literally, "%" and "_" included, and
  // ASCII letters in any case.
  void RunQuery(const store::Stores& stores, std::string_view keyword);

  const std::vector<Entry>& Entries() const { return entries_; }
  void SetChecked(std::size_t index, bool checked) { entries_.at(index).checked = checked; }
  void SetAllChecked(bool checked);  // "全选" / "全清"

  // "确定(&O)": writes every row whose field name is an engine template column into each
  // checked engine, ComName enciphered with the engine-field key. Entries whose id is
  // missing or whose engine no longer exists are passed over.
  Outcome Confirm(const store::Stores& stores, const std::vector<FieldTemplateRow>& templates,
                  std::string_view engineFieldKey) const;

 private:
  bool queried_ = false;
  std::vector<Entry> entries_;
};

}  // namespace qorvane::engines
