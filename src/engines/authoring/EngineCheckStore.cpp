/*
 * Keeps an engine's last health check as an enginecheck row and reads it back. The per-list-page
 * link counts and the per-field fills are flattened to comma-separated text. On reading, pieces
 * that do not parse are read as 0 or skipped.
 */
#include "engines/authoring/EngineCheckStore.h"

#include "base/Strings.h"

namespace qorvane::engines {
namespace {

// A count of the stored texts; a piece that is no count (a hand-edited row) counts as 0.
int CountOf(std::string_view text) {
  const std::optional<std::int64_t> count = text::ParseInteger(text);
  // Negative values and values above INT32_MAX also read as 0, so every count fits an int.
  return count && *count >= 0 && *count <= INT32_MAX ? static_cast<int>(*count) : 0;
}

std::string ListLinksText(const EngineCheckResult& result) {
  std::vector<std::string> counts;
  for (const CheckedListPage& page : result.listPages) {
    // Example: three list pages with 3, 0 and 5 links give "3,0,5", in list-page order so counts
    // can later be paired with pages by index.
    counts.push_back(std::to_string(page.links));
  }
  return text::Join(counts, ",");
}

std::string FillsText(const EngineCheckResult& result) {
  std::vector<std::string> pairs;
  for (const FieldFill& fill : result.fills) {
    // Example: "tel=4,fax=0", keyed by the field's lower-case cominfo code.
    pairs.push_back(fill.field.code + "=" + std::to_string(fill.filled));
  }
  return text::Join(pairs, ",");
}

std::map<std::string, int> ParseFills(const std::string& stored) {
  std::map<std::string, int> fills;
  for (const std::string& pair : text::Split(stored, ",")) {
    const std::size_t equals = pair.find('=');
    // Pieces with no "=", or with "=" first and so no code, are skipped. A repeated code keeps its
    // last count.
    if (equals != std::string::npos && equals > 0) {
      fills[pair.substr(0, equals)] = CountOf(std::string_view(pair).substr(equals + 1));
    }
  }
  return fills;
}

std::vector<int> ParseListLinks(const std::string& stored) {
  std::vector<int> links;
  // An empty stored text gives no list pages instead of being split.
  if (!stored.empty()) {
    for (const std::string& count : text::Split(stored, ",")) {
      links.push_back(CountOf(count));
    }
  }
  return links;
}

}  // namespace

std::optional<StoredCheck> LoadLastCheck(const store::Stores& stores, int engineId) {
  const store::Query query = stores.OpenMainQuery(
      "select checkdate, pagecount, listlinks, sampled, fills from enginecheck where engineid=?",
      {engineId});
  // Only the first row of the query is read; no row means the engine has no last check.
  if (query.Eof()) {
    return std::nullopt;
  }
  StoredCheck check;
  check.checkDate = query.Text(0);
  check.pageCount = static_cast<int>(query.Int(1));
  check.listLinks = ParseListLinks(query.Text(2));
  check.sampled = static_cast<int>(query.Int(3));
  check.fills = ParseFills(query.Text(4));
  return check;
}

void SaveCheck(const store::Stores& stores, int engineId, const EngineCheckResult& result,
               const std::string& checkDate) {
  // The values bind to the placeholders in the listed column order, with the int counts widened to
  // int64.
  stores.Exec(store::StoreId::Engine,
              "insert or replace into enginecheck(engineid, checkdate, pagecount, listlinks, "
              "sampled, fills) values(?, ?, ?, ?, ?, ?)",
              {std::int64_t{engineId}, checkDate, std::int64_t{result.pageCount},
               ListLinksText(result), std::int64_t{result.sampled}, FillsText(result)});
}

}  // namespace qorvane::engines
