#include "app/ScheduleEngineIds.h"

#include <algorithm>
#include <vector>

#include "base/Strings.h"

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

}  // namespace qorvane::app
