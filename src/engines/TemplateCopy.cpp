#include "engines/TemplateCopy.h"

#include <array>
#include <exception>

#include "base/Strings.h"
#include "store/Cipher.h"

namespace qorvane::engines {
namespace {

// The engine columns that hold field templates; a row naming anything else is not written,
// so the list can never reach other columns of the engine.
constexpr std::array<std::string_view, 20> kTemplateColumns{
    "ComName",     "ComLxr",   "ComZW",  "ComJYFW", "ComTel",    "ComFax", "ComAddress",
    "ComPostCode", "ComEmail", "ComUrl", "jj",      "commobile", "cs1",    "cs2",
    "cs3",         "cs4",      "cs5",    "cs6",     "cs7",       "cs8"};

std::string_view TemplateColumn(std::string_view fieldName) {
  for (const std::string_view column : kTemplateColumns) {
    if (text::EqualsIgnoreCase(column, fieldName)) {
      return column;
    }
  }
  return {};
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
  std::string assignments;
  std::vector<store::SqlValue> values;
  for (const FieldTemplateRow& row : templates) {
    const std::string_view column = TemplateColumn(row.fieldName);
    if (column.empty()) {
      continue;
    }
    try {
      values.emplace_back(column == "ComName" ? store::EncipherField(row.text, engineFieldKey)
                                              : row.text);
    } catch (const store::CipherError&) {
      continue;  // a text ending in byte 0 has no cipher form; that column stays as it is
    }
    assignments += (assignments.empty() ? "" : ", ") + std::string(column) + "=?";
  }
  if (assignments.empty()) {
    return Outcome::Done;
  }
  const std::string sql = "update engine set " + assignments + " where id=?";
  for (const Entry& entry : entries_) {
    const auto id = text::ParseInteger(entry.text.substr(0, entry.text.find(',')));
    if (!entry.checked || !id) {
      continue;
    }
    values.emplace_back(*id);
    try {
      stores.Db(store::StoreId::Engine).Exec(sql, values);
    } catch (const std::exception&) {
      // This engine keeps its templates; the others are still written.
    }
    values.pop_back();
  }
  return Outcome::Done;
}

}  // namespace qorvane::engines
