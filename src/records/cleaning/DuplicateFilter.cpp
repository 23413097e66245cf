#include "records/cleaning/DuplicateFilter.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>

#include "base/Strings.h"
#include "records/cleaning/ContactNormalisers.h"
#include "store/RecordTally.h"

namespace qorvane::records {
namespace {

using store::SqlValue;
using store::StoreId;

constexpr std::array<std::string_view, 21> kTextColumns{
    "name",    "lxr",      "zw",    "jyfw", "tel", "mobile",   "fax",
    "address", "postcode", "email", "url",  "jj",  "notefrom", "cs1",
    "cs2",     "cs3",      "cs4",   "cs5",  "cs6", "cs7",      "cs8"};
constexpr int kGroupsPerRead = 500;
constexpr std::int64_t kRecordsPerDelete = 10000;
// 32 MiB (a negative cache_size counts KiB).
constexpr int kDeletionCache = -32768;
constexpr const char* kValueFunction = "qorvane_cleaning_value";

// How one run finds the groups and their repeats: the statements that prepare it, the
// grouping select (minid, countid, value), the statement that notes the repeats of one group
// in temp.cleaning_doomed (value, minid) and the clean-up.
struct Plan {
  std::vector<std::string> setup;
  std::string grouping;
  std::string noting;
  std::vector<std::string> cleanup;
};

// Plain values: an index on the value (null and empty text alike) serves the grouping and the
// noting of every group; with the column itself in it, the grouping reads the index alone.
// One the store already has with that name is dropped as well.
Plan PlainPlan(const std::string& column, const std::string& range) {
  const std::string value = "coalesce(" + column + ",'')";
  const std::string index = "cleaning_duplicates_" + column;
  return {{"CREATE INDEX IF NOT EXISTS " + index + " ON cominfo (" + value + ", " + column + ")"},
          "select min(id) as minid, count(id) as countid, " + value +
              " as value from cominfo where 1=1" + range + " group by " + value +
              " having count(id)>1",
          "insert into temp.cleaning_doomed select id from cominfo where " + value +
              "=?1 and id>?2" + range,
          {"DROP INDEX IF EXISTS " + index}};
}

// Normalised values live in a temporary table of the range with its own index, so the
// store never holds an index on a function that only this connection knows.
Plan NormalisedPlan(const std::string& column, const std::string& range) {
  return {{"DROP TABLE IF EXISTS temp.cleaning_values",
           "CREATE TEMP TABLE cleaning_values AS SELECT id, " + std::string(kValueFunction) + "(" +
               column + ") AS value FROM cominfo WHERE 1=1" + range,
           "CREATE INDEX temp.cleaning_values_value ON cleaning_values (value, id)"},
          "select min(id) as minid, count(id) as countid, value from temp.cleaning_values"
          " group by value having count(id)>1",
          "insert into temp.cleaning_doomed"
          " select id from temp.cleaning_values where value=?1 and id>?2",
          {"DROP TABLE IF EXISTS temp.cleaning_values"}};
}

std::string Unchanged(std::string_view value) {
  return std::string(value);
}

std::string CleanPhones(std::string_view value) {
  return NormalisePhones(value).phones;
}

store::Database::TextFunction NormaliserOf(const std::string& column) {
  if (column == "email") {
    return NormaliseEmail;
  }
  if (column == "tel" || column == "fax" || column == "mobile") {
    return CleanPhones;
  }
  return column == "url" ? NormaliseWebAddress : Unchanged;
}

// Runs the clean-up statements however the run ends.
class Cleanup {
 public:
  Cleanup(const store::Stores& stores, std::vector<std::string> statements)
      : stores_(stores), statements_(std::move(statements)) {}
  Cleanup(const Cleanup&) = delete;
  Cleanup& operator=(const Cleanup&) = delete;
  ~Cleanup() {
    for (const std::string& sql : statements_) {
      stores_.ExecSQL(StoreId::Company, sql);
    }
  }

 private:
  const store::Stores& stores_;
  std::vector<std::string> statements_;
};

std::vector<std::int64_t> EnginesInRange(const store::Stores& stores, const std::string& range) {
  std::vector<std::int64_t> ids;
  for (store::Query query = stores.OpenCompanyQuery(
           "select distinct engineid from cominfo where engineid is not null" + range);
       !query.Eof(); query.Next()) {
    ids.push_back(query.Int(0));
  }
  return ids;
}

std::int64_t RecordsOfEngine(const store::Stores& stores, std::int64_t engineId) {
  const store::Database& company = stores.Db(StoreId::Company);
  if (const auto tallied = store::TalliedRecords(company, store::TallyKind::Engine, engineId)) {
    return *tallied;
  }
  return stores.OpenCompanyQuery("select count(id) from cominfo where engineid=?", {engineId})
      .Int(0);
}

void Recount(const store::Stores& stores, const std::vector<std::int64_t>& engines,
             CleaningProgress& progress) {
  const store::Database& db = stores.Db(StoreId::Engine);
  store::Transaction transaction(db);
  store::Statement update = db.Prepare("update engine set resultcount=?1 where id=?2");
  const auto total = static_cast<std::int64_t>(engines.size());
  for (std::int64_t i = 1; i <= total; ++i) {
    const std::int64_t engineId = engines[static_cast<std::size_t>(i - 1)];
    update.Bind(1, SqlValue(RecordsOfEngine(stores, engineId))).Bind(2, SqlValue(engineId)).Run();
    if (IsReportDue(i, total)) {
      progress.Report("正在统计名录数量：" + std::to_string(i) + "/" + std::to_string(total), i,
                      total);
    }
  }
  transaction.Commit();
}

struct Group {
  std::int64_t minId;
  std::string value;
};

// The next groups after the row given, in the order they were found.
std::vector<Group> NextGroups(const store::Database& db, std::int64_t after) {
  std::vector<Group> groups;
  for (store::Query query = db.Open(
           "select minid, value from temp.cleaning_groups where rowid>? order by rowid limit ?",
           std::array<SqlValue, 2>{after, std::int64_t{kGroupsPerRead}});
       !query.Eof(); query.Next()) {
    groups.push_back({query.Int(0), query.Text(1)});
  }
  return groups;
}

// Notes the repeats of every group in temp.cleaning_doomed, one statement per group; the
// number of groups, or -1 when cancelled (nothing is deleted yet).
std::int64_t NoteRepeats(const store::Database& db, const std::string& noting,
                         CleaningProgress& progress) {
  const std::int64_t total = db.Open("select count(*) from temp.cleaning_groups").Int(0);
  store::Transaction transaction(db);
  store::Statement statement = db.Prepare(noting);
  std::int64_t done = 0;
  while (done < total) {
    const std::vector<Group> batch = NextGroups(db, done);
    if (batch.empty()) {
      break;
    }
    for (const Group& group : batch) {
      if (progress.CancelRequested()) {
        return -1;
      }
      statement.BindText(1, group.value).Bind(2, SqlValue(group.minId)).Run();
      ++done;
      if (IsReportDue(done, total)) {
        progress.Report("正在查询：" + std::to_string(done) + "/" + std::to_string(total), done,
                        total);
      }
    }
  }
  transaction.Commit();
  return total;
}

// Deletes the noted records in id order, so the table is written front to back once rather
// than a page at a time for every group: on a large store that is several times faster. One
// transaction holds them all; a cancel rolls it back, leaving every group untouched. The
// records deleted, or nullopt when cancelled.
std::optional<std::int64_t> DeleteNoted(const store::Database& db, CleaningProgress& progress) {
  const std::int64_t total = db.Open("select count(*) from temp.cleaning_doomed").Int(0);
  store::Transaction transaction(db);
  store::Statement chunk = db.Prepare(
      "delete from cominfo where id in"
      " (select id from temp.cleaning_doomed where id>?1 and id<=?2)");
  std::int64_t removed = 0;
  std::int64_t done = 0;
  std::int64_t after = 0;
  while (done < total) {
    if (progress.CancelRequested()) {
      return std::nullopt;
    }
    const store::Query bound = db.Open(
        "select max(id), count(id) from (select id from temp.cleaning_doomed"
        " where id>? order by id limit ?)",
        std::array<SqlValue, 2>{after, kRecordsPerDelete});
    if (bound.Int(1) == 0) {
      break;
    }
    const std::int64_t upTo = bound.Int(0);
    chunk.Bind(1, SqlValue(after)).Bind(2, SqlValue(upTo)).Run();
    removed += db.Changes();
    done += bound.Int(1);
    after = upTo;
    progress.Report("正在查询：" + std::to_string(done) + "/" + std::to_string(total), done, total);
  }
  transaction.Commit();
  return removed;
}

}  // namespace

bool IsCompanyTextColumn(std::string_view column) {
  return std::find(kTextColumns.begin(), kTextColumns.end(), text::ToLowerAscii(column)) !=
         kTextColumns.end();
}

std::vector<FieldChoice> DuplicateFieldChoices(const store::Stores& stores) {
  std::vector<FieldChoice> choices;
  for (store::Query query = stores.OpenMainQuery(
           "select fieldcaption, comname from fieldcaption where tablename='cominfo' order by id");
       !query.Eof(); query.Next()) {
    if (IsCompanyTextColumn(query.Text(1))) {
      choices.push_back({query.Text(0), text::ToLowerAscii(query.Text(1))});
    }
  }
  return choices;
}

DuplicateFilterResult FilterDuplicates(const store::Stores& stores,
                                       const DuplicateFilterOptions& options,
                                       CleaningProgress& progress) {
  if (!IsCompanyTextColumn(options.column)) {
    throw std::invalid_argument("no text column \"" + options.column + "\" in cominfo");
  }
  const std::string column = text::ToLowerAscii(options.column);
  const store::Database& db = stores.Db(StoreId::Company);
  const std::string range = RangeCondition(stores, options.range);
  const std::vector<std::int64_t> engines = EnginesInRange(stores, range);

  progress.Report("正在查询重复记录", 0, 0);
  if (options.normalised) {
    db.DefineTextFunction(kValueFunction, NormaliserOf(column));
  }
  const Plan plan = options.normalised ? NormalisedPlan(column, range) : PlainPlan(column, range);
  const std::int64_t cacheSize = db.Open("PRAGMA cache_size").Int(0);
  std::vector<std::string> cleanup = plan.cleanup;
  cleanup.emplace_back("DROP TABLE IF EXISTS temp.cleaning_groups");
  cleanup.emplace_back("DROP TABLE IF EXISTS temp.cleaning_doomed");
  cleanup.emplace_back("PRAGMA cache_size=" + std::to_string(cacheSize));
  const Cleanup cleanupAtEnd(stores, std::move(cleanup));
  for (const std::string& sql : plan.setup) {
    db.Exec(sql);
  }
  db.Exec("DROP TABLE IF EXISTS temp.cleaning_groups");
  db.Exec("CREATE TEMP TABLE cleaning_groups AS " + plan.grouping);
  db.Exec("DROP TABLE IF EXISTS temp.cleaning_doomed");
  db.Exec("CREATE TEMP TABLE cleaning_doomed (id INTEGER PRIMARY KEY)");

  DuplicateFilterResult result;
  const std::int64_t groups = NoteRepeats(db, plan.noting, progress);
  if (groups < 0) {
    result.cancelled = true;
    return result;
  }
  // Once the repeats are noted the run's index would only slow the deletion down. The
  // deletion touches pages all over the table and its indexes: a larger cache (of a fixed
  // size, whatever the number of records) keeps them from being read and written repeatedly.
  for (const std::string& sql : plan.cleanup) {
    db.Exec(sql);
  }
  db.Exec("PRAGMA cache_size=" + std::to_string(kDeletionCache));
  const std::optional<std::int64_t> removed = DeleteNoted(db, progress);
  if (!removed) {
    result.cancelled = true;
    return result;
  }
  result.groups = groups;
  result.removed = *removed;
  if (result.removed > 0) {
    Recount(stores, engines, progress);
  }
  return result;
}

}  // namespace qorvane::records
