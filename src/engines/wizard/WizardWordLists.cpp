/*
 * Reads one word list from the fieldcaption table. It looks up the row by table and field name,
 * takes the first row's comma-separated keyword text and drops empty items.
 */
#include "engines/wizard/WizardWordLists.h"

#include "base/Strings.h"

namespace qorvane::engines {

std::vector<std::string> ReadWordList(const store::Stores& stores, WordListKey key) {
  const store::Query row = stores.OpenMainQuery(
      "select keyword from fieldcaption where tablename=? and fieldname=? order by id",
      {std::string(key.tableName), std::string(key.fieldName)});
  std::vector<std::string> words;
  if (row.Eof()) {
    return words;
  }
  // Empty items, such as the one between two adjacent commas, are left out; the other words keep
  // their order.
  for (std::string& word : text::Split(row.Text("keyword"), ",")) {
    if (!word.empty()) {
      words.push_back(std::move(word));
    }
  }
  return words;
}

}  // namespace qorvane::engines
