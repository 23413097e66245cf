#include "engines/TemplateCopy.h"

#include <exception>
#include <utility>
#include <vector>

#include "base/Strings.h"
#include "store/Cipher.h"
#include "store/EngineSchema.h"

namespace qorvane::engines {
namespace {

// A row naming anything but a field template column is not written, so the list can never
// reach other columns of the engine.
const store::EngineSchemaColumn* TemplateColumn(std::string_view fieldName) {
  const store::EngineSchemaColumn* column = store::FindEngineColumn(fieldName);
  return column != nullptr && column->IsTemplate() ? column : nullptr;
}

// Each template column the rows name with its stored value; a later row for the same column
// replaces an earlier one.
std::vector<std::pair<std::string_view, store::SqlValue>> StoredTemplates(
    const std::vector<FieldTemplateRow>& templates, std::string_view engineFieldKey) {
  std::vector<std::pair<std::string_view, store::SqlValue>> values;
  for (const FieldTemplateRow& row : templates) {
    const store::EngineSchemaColumn* column = TemplateColumn(row.fieldName);
    if (column == nullptr) {
      continue;
    }
    store::Engine engine;
    *store::TextMember(*column, engine) = row.text;
    try {
      store::SqlValue value = store::StoredValue(*column, engine, engineFieldKey);
      std::erase_if(values, [column](const auto& stored) { return stored.first == column->name; });
      values.emplace_back(column->name, std::move(value));
    } catch (const store::CipherError&) {
      continue;  // a text ending in byte 0 has no cipher form; that column stays as it is
    }
  }
  return values;
}

// The keyword as a LIKE prefix pattern whose wildcards match themselves.
std::string PrefixPattern(std::string_view keyword) {
  std::string pattern;
  for (const char c : keyword) {
    if (c == '\\' || c == '%' || c == '_') {
      pattern.push_back('\\');
    }
    pattern.push_back(c);
  }
  return pattern + "%";
}

}  // namespace

void TemplateCopy::RunQuery(const store::Stores& stores, std::string_view keyword) {
  entries_.clear();
  store::Query query =
      keyword.empty() ? stores.OpenMainQuery("select id, name from engine order by id")
                      : stores.OpenMainQuery(
                            "select id, name from engine where name like ? escape '\\' order by id",
                            {PrefixPattern(keyword)});
  for (; !query.Eof(); query.Next()) {
    entries_.push_back({std::to_string(query.Int("id")) + "," + query.Text("name")});
  }
  queried_ = true;
}

void TemplateCopy::SetAllChecked(bool checked) {
  for (Entry& entry : entries_) {
    entry.checked = checked;
  }
}

TemplateCopy::Outcome TemplateCopy::Confirm(const store::Stores& stores,
                                            const std::vector<FieldTemplateRow>& templates,
                                            std::string_view engineFieldKey) const {
  if (!queried_ || entries_.empty()) {
    return Outcome::QueryFirst;
  }
  const auto values = StoredTemplates(templates, engineFieldKey);
  if (values.empty()) {
    return Outcome::Done;
  }
  std::vector<std::string_view> columns;
  columns.reserve(values.size());
  for (const auto& value : values) {
    columns.push_back(value.first);
  }
  try {
    store::Statement update =
        stores.Db(store::StoreId::Engine).Prepare(store::EngineUpdateSql(columns));
    for (const auto& [column, value] : values) {
      update.Bind(":" + std::string(column), value);
    }
    for (const Entry& entry : entries_) {
      const auto id = text::ParseInteger(entry.text.substr(0, entry.text.find(',')));
      if (!entry.checked || !id) {
        continue;
      }
      try {
        update.Bind(":id", *id).Run();
      } catch (const std::exception&) {
        // This engine keeps its templates; the others are still written.
      }
    }
  } catch (const std::exception&) {
    // The store refuses the statement itself: no engine can take the templates.
  }
  return Outcome::Done;
}

}  // namespace qorvane::engines
