/*
 * Writes one contact list to a file. It first works out the key column: the fixed column of a
 * value list, or for Custom the first placeholder of the format once its Chinese placeholders
 * become column ones. It stops early when that key is not one of the allowed columns or when the
 * source's filtered cominfo query, read in id order, is empty. Otherwise LineMaker turns each row
 * into a line or skips it. Each line goes through a StagedFile in CP936, ending in CR LF, and the
 * file is committed after the last row.
 */
#include "records/export/ContactLists.h"

#include <optional>
#include <vector>

#include "base/Cp936.h"
#include "base/Strings.h"
#include "records/RecordFilter.h"
#include "records/export/CustomLineFormat.h"
#include "records/export/StagedFile.h"

namespace qorvane::records {
namespace {

// The names come in the query's column order, so the indices CustomLineFormat stores match the
// positions LineMaker reads with Text(i).
std::vector<std::string> ColumnNames(const store::Query& rows) {
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(rows.ColumnCount()));
  for (int i = 0; i < rows.ColumnCount(); ++i) {
    names.push_back(rows.ColumnName(i));
  }
  return names;
}

// The line a record gives, or nullopt when its key text is blank.
class LineMaker {
 public:
  // texts_ is sized only when a format is given, and it is reused for every row, so a plain value
  // list never reads columns other than the key.
  LineMaker(const store::Query& rows, std::string_view keyColumn,
            std::optional<CustomLineFormat> format)
      : key_(rows.FindColumn(keyColumn)), format_(std::move(format)) {
    if (format_) {
      texts_.resize(static_cast<std::size_t>(rows.ColumnCount()));
    }
  }

  std::optional<std::string> LineOf(const store::Query& rows) {
    std::string key = rows.Text(key_);
    // Blankness is judged on the trimmed key, but the key returned below keeps its surrounding
    // characters; a key of only control characters skips the whole record, even in a custom list.
    if (text::TrimControl(key).empty()) {
      return std::nullopt;
    }
    if (!format_) {
      return key;  // the value as read, blanks and all
    }
    // Every column's text is read in column order, because the format's indices point into this
    // vector.
    for (std::size_t i = 0; i < texts_.size(); ++i) {
      texts_[i] = rows.Text(static_cast<int>(i));
    }
    return format_->LineOf(texts_);
  }

 private:
  int key_;
  std::optional<CustomLineFormat> format_;
  std::vector<std::string> texts_;
};

ContactListOutcome NotWritten(ContactListOutcome::Result result, std::string reason) {
  ContactListOutcome outcome;
  outcome.result = result;
  outcome.reason = std::move(reason);
  return outcome;
}

}  // namespace

std::string_view ContactListColumn(ContactList list) {
  switch (list) {
    case ContactList::Email:
      return "email";
    case ContactList::Tel:
      return "tel";
    case ContactList::Fax:
      return "fax";
    case ContactList::Mobile:
      return "mobile";
    case ContactList::Custom:
      break;
  }
  return {};
}

ContactListOutcome WriteContactList(const store::Database& company, const RecordSource& source,
                                    ContactList list, std::string_view customFormat,
                                    const std::string& path) {
  const bool custom = list == ContactList::Custom;
  // For example, the custom format "<邮件地址>;<name>" becomes "<email>;<name>", which gives the key
  // column "email".
  const std::string format = custom ? WithColumnPlaceholders(customFormat) : std::string();
  const std::string keyColumn = custom ? KeyColumnOf(format) : std::string(ContactListColumn(list));
  if (!CanBeKeyColumn(keyColumn)) {
    return NotWritten(ContactListOutcome::Result::NoKey,
                      "the format's first placeholder names no key column (" +
                          std::string("email, name, lxr, tel, fax, address, postcode, url, "
                                      "notefrom, mobile, jyfw or zw): ") +
                          format);
  }
  const RecordFilter filter = FilterFor(company, source);
  store::Query rows = company.Open(
      WithClause(filter) + "select * from cominfo where " + filter.where + " order by id",
      FilterParams(filter));
  // Both early returns come before the StagedFile is built, so neither leaves a file.
  if (rows.Eof()) {
    return NotWritten(ContactListOutcome::Result::NoRecords, "the listing holds no records");
  }
  std::optional<CustomLineFormat> lineFormat;
  if (custom) {
    lineFormat.emplace(format, ColumnNames(rows));
  }
  LineMaker maker(rows, keyColumn, std::move(lineFormat));
  StagedFile file(path);
  ContactListOutcome outcome;
  for (; !rows.Eof(); rows.Next()) {
    if (const std::optional<std::string> line = maker.LineOf(rows)) {
      file.Write(text::Utf8ToCp936(*line) + "\r\n");
      // Only records that give a line are counted, so the result can still be Written with zero
      // lines when every key is blank.
      ++outcome.lines;
    }
  }
  file.Commit();
  return outcome;
}

}  // namespace qorvane::records
