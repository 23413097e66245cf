/*
 * Turns a custom line format into lines. The twelve Chinese placeholders are first rewritten into
 * column placeholders. KeyColumnOf and CanBeKeyColumn then check the first placeholder against the
 * allowed key columns. The CustomLineFormat constructor parses the format once, against a record
 * set's column names, into literal text and column indices, and LineOf joins those parts for each
 * record without scanning the format again.
 */
#include "records/export/CustomLineFormat.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/Strings.h"

namespace qorvane::records {
namespace {

// The brackets are part of each pattern, so "<地址>" cannot match inside "<邮件地址>".
constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kChinesePlaceholders{{
    {"<邮件地址>", "<email>"},
    {"<公司名称>", "<name>"},
    {"<联系人>", "<lxr>"},
    {"<联系电话>", "<tel>"},
    {"<传真号码>", "<fax>"},
    {"<地址>", "<address>"},
    {"<邮编>", "<postcode>"},
    {"<网址>", "<url>"},
    {"<数据来源>", "<notefrom>"},
    {"<手机号码>", "<mobile>"},
    {"<经营范围>", "<jyfw>"},
    {"<职务>", "<zw>"},
}};

constexpr std::array<std::string_view, 12> kKeyColumns{"email",    "name",    "lxr",      "tel",
                                                       "fax",      "address", "postcode", "url",
                                                       "notefrom", "mobile",  "jyfw",     "zw"};

// Adjacent literals merge into one part, so a "<" that is kept as text joins the text around it.
void AppendLiteral(std::vector<std::variant<std::string, std::size_t>>& parts,
                   std::string_view text) {
  if (text.empty()) {
    return;
  }
  if (parts.empty() || !std::holds_alternative<std::string>(parts.back())) {
    parts.emplace_back(std::string());
  }
  std::get<std::string>(parts.back()).append(text);
}

}  // namespace

std::string WithColumnPlaceholders(std::string_view format) {
  std::string replaced(format);
  for (const auto& [chinese, column] : kChinesePlaceholders) {
    replaced = text::ReplaceAll(replaced, chinese, column);
  }
  return replaced;
}

std::string KeyColumnOf(std::string_view format) {
  const std::size_t open = format.find('<');
  if (open == std::string_view::npos) {
    return {};
  }
  const std::string_view rest = format.substr(open + 1);
  // For "Hi <email>, <name>" this gives "email". For "a<b", with no ">", it gives "b", because
  // substr with npos takes the rest.
  return std::string(rest.substr(0, rest.find('>')));
}

bool CanBeKeyColumn(std::string_view column) {
  return std::find(kKeyColumns.begin(), kKeyColumns.end(), column) != kKeyColumns.end();
}

CustomLineFormat::CustomLineFormat(std::string_view format,
                                   const std::vector<std::string>& columns) {
  std::size_t pos = 0;
  while (pos < format.size()) {
    const std::size_t open = format.find('<', pos);
    // With no "<", open is npos and close is set to npos as well, so the rest of the format is
    // kept as literal text; the same happens when a "<" has no ">" after it.
    const std::size_t close = open == std::string_view::npos ? open : format.find('>', open);
    if (close == std::string_view::npos) {
      AppendLiteral(parts_, format.substr(pos));
      return;
    }
    AppendLiteral(parts_, format.substr(pos, open - pos));
    const std::string_view name = format.substr(open + 1, close - open - 1);
    const auto column = std::find(columns.begin(), columns.end(), name);
    // For example, with a column "email", the format "a<b<email>" reads "b<email" as the name.
    // That is not a column, so the first "<" is kept as text, and parsing resumes at "b" and still
    // finds "<email>".
    if (column == columns.end()) {
      // Not a placeholder: the "<" is text, and a placeholder may still start after it.
      AppendLiteral(parts_, "<");
      pos = open + 1;
    } else {
      parts_.emplace_back(static_cast<std::size_t>(column - columns.begin()));
      pos = close + 1;
    }
  }
}

std::string CustomLineFormat::LineOf(const std::vector<std::string>& texts) const {
  std::string line;
  for (const auto& part : parts_) {
    if (const auto* literal = std::get_if<std::string>(&part)) {
      line += *literal;
    } else {
      // at() throws std::out_of_range when texts is shorter than the column the placeholder was
      // matched to.
      line += texts.at(std::get<std::size_t>(part));
    }
  }
  return line;
}

}  // namespace qorvane::records
