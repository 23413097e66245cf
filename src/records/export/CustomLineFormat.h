#pragma once

// The line format of the custom contact list (setting ExportFormat): text with "<column>"
// placeholders, the Chinese field placeholders standing for their columns.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qorvane::records {

// The format with each of the twelve Chinese placeholders ("<邮件地址>", ...) replaced by its
// column placeholder ("<email>", ...), every occurrence, in the table's order.
std::string WithColumnPlaceholders(std::string_view format);

// The key column of a format (after WithColumnPlaceholders): the text after its first "<" up
// to the next ">" (to the end when none follows); empty when there is no "<".
std::string KeyColumnOf(std::string_view format);

// True for the twelve columns a key may be: email, name, lxr, tel, fax, address, postcode,
// url, notefrom, mobile, jyfw, zw (as spelled here).
bool CanBeKeyColumn(std::string_view column);

// The format read once against the columns of a record set: "<name>" of a column (spelled
// exactly as the column) takes that column's text; every other text stays as it is.
class CustomLineFormat {
 public:
  CustomLineFormat(std::string_view format, const std::vector<std::string>& columns);

  // The line of a record whose texts are given in the columns' order. A text is put in as
  // it is: a placeholder inside it is not filled in again.
  std::string LineOf(const std::vector<std::string>& texts) const;

 private:
  // A literal text, or the index of a column.
  std::vector<std::variant<std::string, std::size_t>> parts_;
};

}  // namespace qorvane::records
