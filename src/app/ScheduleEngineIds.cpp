#include "app/ScheduleEngineIds.h"

#include <algorithm>
#include <vector>

#include "base/Strings.h"
#include "store/EngineCatalogue.h"

namespace qorvane::app {
namespace {

// The entries of a list, without empty ones: a hand-edited value with ",," or a closing
// comma still comes back as a clean list.
std::vector<std::string> Entries(std::string_view list) {
  std::vector<std::string> entries = text::Split(list, ",");
  std::erase_if(entries, [](const std::string& entry) { return text::TrimControl(entry).empty(); });
  return entries;
}

}  // namespace

std::string AppendEngineIds(std::string_view list, std::string_view added) {
  std::vector<std::string> entries = Entries(list);
  for (std::string& entry : Entries(added)) {
    entries.push_back(std::move(entry));
  }
  return text::Join(entries, ",");
}

std::string RemoveEngineId(std::string_view list, int id) {
  std::vector<std::string> entries = Entries(list);
  const auto found = std::ranges::find_if(entries, [id](const std::string& entry) {
    return text::ParseInteger(entry) == std::int64_t{id};
  });
  if (found != entries.end()) {
    entries.erase(found);
  }
  return text::Join(entries, ",");
}

std::vector<ScheduledEngineRow> ScheduledEngineRows(const store::Stores& stores,
                                                    std::string_view list) {
  const std::vector<int> ids = store::ParseIdList(list);
  std::vector<ScheduledEngineRow> rows;
  if (ids.empty()) {
    return rows;
  }
  // Only numbers reach the statement: ParseIdList keeps nothing else.
  store::Query query = stores.OpenMainQuery("select id,name from engine where id in (" +
                                            store::JoinIdList(ids) + ") order by bz,dq,hy");
  for (; !query.Eof(); query.Next()) {
    rows.push_back({static_cast<int>(query.Int("id")), query.Text("name")});
  }
  return rows;
}

}  // namespace qorvane::app
