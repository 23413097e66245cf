#include "records/LastSearches.h"

#include <chrono>
#include <optional>

#include "base/Strings.h"
#include "records/DayText.h"

namespace qorvane::records {
namespace {

// The search keeps no start time, so an engine's last search is read from its records: each
// save stamps the records it stored or met again with lastseen (an older record without one
// counts by its loaddate), and a running search saves an engine's records seconds apart. A
// pause longer than this without any record of the engine being seen separates two
// searches, so the last search began at the first stamp after the last such pause. (The
// newest stamp alone would only find the last save of a long search.)
constexpr std::chrono::minutes kSearchPause{30};

// A stored "YYYY-MM-DD HH:MM:SS" as a point in time; nullopt for any other text.
std::optional<std::chrono::sys_seconds> StampTime(const std::string& stamp) {
  const std::optional<std::chrono::sys_days> day = ParseDay(std::string_view(stamp).substr(0, 10));
  if (!day || stamp.size() != 19 || stamp[10] != ' ') {
    return std::nullopt;
  }
  const auto part = [&stamp](std::size_t pos) { return text::ParseInteger(stamp.substr(pos, 2)); };
  const auto hour = part(11);
  const auto minute = part(14);
  const auto second = part(17);
  if (!hour || !minute || !second) {
    return std::nullopt;
  }
  return *day + std::chrono::hours{*hour} + std::chrono::minutes{*minute} +
         std::chrono::seconds{*second};
}

// Walks the engine's stamps from the newest back to the first pause; reads only the records
// of its last search, through index cominfo_seen.
std::string StartOfLastSearch(const store::Database& company, std::int64_t engineId) {
  std::string start;
  std::optional<std::chrono::sys_seconds> later;
  for (store::Query stamps = company.Open(
           "select coalesce(lastseen, loaddate) as at from cominfo where engineid = ? and "
           "coalesce(lastseen, loaddate) is not null order by at desc",
           std::vector<store::SqlValue>{engineId});
       !stamps.Eof(); stamps.Next()) {
    std::string stamp = stamps.Text(0);
    const std::optional<std::chrono::sys_seconds> time = StampTime(stamp);
    if (later && (!time || *later - *time > kSearchPause)) {
      break;
    }
    later = time;
    start = std::move(stamp);
  }
  return start;
}

// The smallest engine id above the given one (any, without one) that has records: one step
// of the index, not a scan of every record.
std::optional<std::int64_t> NextEngineWithRecords(const store::Database& company,
                                                  std::optional<std::int64_t> after) {
  const store::Query next =
      after ? company.Open("select min(engineid) from cominfo where engineid > ?",
                           std::vector<store::SqlValue>{*after})
            : company.Open("select min(engineid) from cominfo");
  return next.IsNull(0) ? std::nullopt : std::optional(next.Int(0));
}

}  // namespace

std::vector<LastSearch> LastSearchStarts(const store::Database& company) {
  std::vector<LastSearch> searches;
  for (std::optional<std::int64_t> engine = NextEngineWithRecords(company, std::nullopt); engine;
       engine = NextEngineWithRecords(company, engine)) {
    std::string since = StartOfLastSearch(company, *engine);
    if (!since.empty()) {
      searches.push_back({*engine, std::move(since)});
    }
  }
  return searches;
}

}  // namespace qorvane::records
