/*
 * Maps export field captions to columns of cominfo. ExportColumnsOf either takes every column of
 * the table, read from an empty query, or splits the list on commas, trims each caption and maps
 * it through kFieldCaptions, keeping each column once. Every column gets its caption from
 * ExportCaption and its cell kind from KindOfColumn. An unknown caption, or a list that names no
 * field, throws ExportError.
 */
#include "records/export/ExportFields.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "base/Strings.h"
#include "records/export/ExportTexts.h"

namespace qorvane::records {
namespace {

// Each caption is matched whole, so 地址 never matches inside 邮件地址.
constexpr std::array<std::pair<std::string_view, std::string_view>, 13> kFieldCaptions{{
    {"邮件地址", "email"},
    {"公司名称", "name"},
    {"联系人", "lxr"},
    {"联系电话", "tel"},
    {"传真号码", "fax"},
    {"地址", "address"},
    {"邮编", "postcode"},
    {"网址", "url"},
    {"数据来源", "notefrom"},
    {"手机号码", "mobile"},
    {"经营范围", "jyfw"},
    {"职务", "zw"},
    {"公司简介", "jj"},
}};

// Only id, engineid and favid, in any letter case, are integers; every other column is text.
CellKind KindOfColumn(std::string_view column) {
  const bool integer = text::EqualsIgnoreCase(column, "id") ||
                       text::EqualsIgnoreCase(column, "engineid") ||
                       text::EqualsIgnoreCase(column, "favid");
  return integer ? CellKind::Integer : CellKind::Text;
}

ExportColumn ColumnFor(std::string column) {
  ExportColumn exported;
  exported.caption = ExportCaption(column);
  exported.kind = KindOfColumn(column);
  exported.column = std::move(column);
  return exported;
}

std::vector<ExportColumn> EveryColumn(const store::Database& company) {
  // "where 0" returns no rows, but the query still gives every column name in table order.
  const store::Query table = company.Open("select * from cominfo where 0");
  std::vector<ExportColumn> columns;
  columns.reserve(static_cast<std::size_t>(table.ColumnCount()));
  for (int i = 0; i < table.ColumnCount(); ++i) {
    columns.push_back(ColumnFor(table.ColumnName(i)));
  }
  return columns;
}

}  // namespace

std::string_view ColumnOfCaption(std::string_view caption) {
  // Captions are compared exactly, in table order; 公司简介 maps to jj here, although jj is not among
  // the allowed key columns of a custom list.
  for (const auto& [fieldCaption, column] : kFieldCaptions) {
    if (caption == fieldCaption) {
      return column;
    }
  }
  return {};
}

std::vector<ExportColumn> ExportColumnsOf(const store::Database& company,
                                          std::string_view fieldList) {
  // The whole trimmed list must equal the all-fields caption; a list naming it among other
  // captions goes through the split instead.
  if (text::TrimControl(fieldList) == kAllFields) {
    return EveryColumn(company);
  }
  std::vector<ExportColumn> columns;
  // For example, "邮件地址, 联系人,,邮件地址" gives email and lxr: the empty part is skipped and the second
  // email is dropped.
  for (const std::string& part : text::Split(fieldList, ",")) {
    const std::string_view caption = text::TrimControl(part);
    if (caption.empty()) {
      continue;
    }
    const std::string_view column = ColumnOfCaption(caption);
    if (column.empty()) {
      throw ExportError("unknown export field: " + std::string(caption));
    }
    // A column twice would give a database file two columns of one name.
    const bool repeat = std::any_of(columns.begin(), columns.end(),
                                    [column](const auto& c) { return c.column == column; });
    if (!repeat) {
      columns.push_back(ColumnFor(std::string(column)));
    }
  }
  // For example, " , " contains only blank parts and so ends here with no columns.
  if (columns.empty()) {
    throw ExportError(kExportNeedsFields);
  }
  return columns;
}

}  // namespace qorvane::records
