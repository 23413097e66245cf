/*
 * Fills the engine and company stores of an AppDir with generated data. Record counts per engine
 * fall off as a power of rank, and a seeded shuffle interleaves the engines over the records. Each
 * record carries the id its engine will get, an evenly spread load date, and sometimes a repeated
 * name or a folder. The company store is written with its cominfo indexes dropped and then rebuilt
 * before commit, and the engines are added only after that.
 */
#include "tools/records/RecordStoreFiller.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <vector>

#include "store/Database.h"
#include "store/Stores.h"
#include "tools/records/SplitMix.h"
#include "tools/records/SyntheticCompany.h"

namespace qorvane::generator {
namespace {

using store::SqlValue;

constexpr std::int64_t kYear = 365LL * 24 * 3600;
constexpr unsigned kDuplicatePercent = 20;
constexpr unsigned kFiledPercent = 3;
// Engines whose 1-based position is a multiple of this are keyword engines: indices 24, 49, 74 and
// so on.
constexpr int kKeywordEngineEvery = 25;
constexpr int kRecordsPerListPage = 20;

std::string DateText(std::int64_t seconds) {
  const std::time_t time = seconds;
  std::tm parts{};
  gmtime_r(&time, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
  return text;
}

std::int64_t NextId(const store::Database& db, const std::string& table, const std::string& id) {
  // An empty table gives 1, since coalesce turns the null max into 0.
  return db.Open("select coalesce(max(" + id + "), 0) + 1 from " + table).Int(0);
}

std::vector<std::int64_t> Ids(const store::Database& db, const std::string& table) {
  std::vector<std::int64_t> ids;
  for (store::Query query = db.Open("select id from " + table + " order by id"); !query.Eof();
       query.Next()) {
    ids.push_back(query.Int(0));
  }
  return ids;
}

// Records per engine, falling off as 1/rank^0.8: with 300 engines the largest holds about
// a ninth of them.
std::vector<std::uint64_t> RecordsPerEngine(std::uint64_t records, int engines) {
  std::vector<double> weights;
  double total = 0;
  for (int rank = 1; rank <= engines; ++rank) {
    weights.push_back(1.0 / std::pow(rank, 0.8));
    total += weights.back();
  }
  std::vector<std::uint64_t> counts;
  std::uint64_t given = 0;
  for (const double weight : weights) {
    // Worked case: 10 records over 3 engines gives weights 1, 0.574 and 0.415 (total 1.989), which
    // are floored to 5, 2 and 2.
    counts.push_back(static_cast<std::uint64_t>(static_cast<double>(records) * weight / total));
    given += counts.back();
  }
  // The records lost to flooring, fewer than one per engine, are handed out one each starting from
  // the largest engine, so the case above becomes 6, 2 and 2. The counts stay in falling order, so
  // the front entry is the largest.
  for (std::size_t i = 0; given < records; i = (i + 1) % counts.size(), ++given) {
    ++counts[i];
  }
  return counts;
}

// The engine of every record, in an order that mixes the engines as a harvest does.
std::vector<std::uint32_t> EngineOfEachRecord(const std::vector<std::uint64_t>& counts,
                                              SplitMix& random) {
  std::vector<std::uint32_t> order;
  for (std::size_t engine = 0; engine < counts.size(); ++engine) {
    order.insert(order.end(), counts[engine], static_cast<std::uint32_t>(engine));
  }
  // Fisher–Yates shuffle driven only by the seeded source, so the order repeats with the seed.
  for (std::size_t i = order.size(); i > 1; --i) {
    std::swap(order[i - 1], order[random.Below(i)]);
  }
  return order;
}

struct Index {
  std::string name;
  std::string sql;
};

// The indexes of table cominfo with the statements that make them.
std::vector<Index> CompanyIndexes(const store::Database& company) {
  std::vector<Index> indexes;
  // Automatic indexes have no SQL and cannot be dropped or recreated by a statement, so they are
  // skipped.
  for (store::Query query = company.Open(
           "select name, sql from sqlite_master where type='index' and tbl_name='cominfo' and sql "
           "is not null");
       !query.Eof(); query.Next()) {
    indexes.push_back({query.Text(0), query.Text(1)});
  }
  return indexes;
}

std::vector<std::int64_t> AddFolders(const store::Database& company, int folders) {
  const std::int64_t first = NextId(company, "fav", "ID");
  // The first six folders (fewer if fewer are asked for) are top level with parent 0; the rest are
  // spread round-robin under them.
  const int topLevel = std::min(folders, 6);
  std::vector<std::int64_t> ids;
  store::Statement insert =
      company.Prepare("insert into fav(ID, Name, ParentID, imageindex) values(?, ?, ?, 2)");
  for (int i = 0; i < folders; ++i) {
    const bool top = i < topLevel;
    // With first 10, folder 6 gets parent 10, folder 7 gets 11, and folder 12 gets 10 again. With
    // zero folders the loop never runs, so the modulo by topLevel is not reached.
    const std::int64_t parent = top ? 0 : first + (i % topLevel);
    insert.BindAll(std::vector<SqlValue>{
        first + i, FolderName(static_cast<std::uint64_t>(top ? i : i - topLevel), top), parent});
    insert.Run();
    ids.push_back(first + i);
  }
  return ids;
}

void AddEngines(const store::Database& main, std::int64_t firstId,
                const std::vector<std::uint64_t>& counts, const std::string& until) {
  const std::vector<std::int64_t> regions = Ids(main, "dqb");
  const std::vector<std::int64_t> industries = Ids(main, "hyb");
  store::Transaction transaction(main);
  store::Statement insert = main.Prepare(
      "insert into engine(id, name, bz, hy, dq, sort, zdy, tableurl, tabletemplate, pagecount,"
      " pagecs, wcpage, PageIndex, zt, resultcount, bm, updateDate, engineid)"
      " values(?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, 0, 3, ?, 0, ?, ?)");
  for (std::size_t i = 0; i < counts.size(); ++i) {
    const auto index = static_cast<std::int64_t>(i);
    // Keyword engines get bz 1, no region or industry, a search URL with (KEY), and a page-count
    // pattern.
    const bool keyword = (i + 1) % kKeywordEngineEvery == 0;
    // Category engines alternate between a region and an industry.
    const bool byRegion = i % 2 == 0;
    // Even positions take region i/2 and odd positions take industry i/2, each wrapping over the
    // stored ids. With no ids stored, the field is 0.
    const std::int64_t dq =
        keyword || !byRegion || regions.empty() ? 0 : regions[i / 2 % regions.size()];
    const std::int64_t hy =
        keyword || byRegion || industries.empty() ? 0 : industries[i / 2 % industries.size()];
    // Rounded up, so 45 records give 3 pages. pagecount and wcpage both take this value.
    const auto pages =
        static_cast<std::int64_t>((counts[i] + kRecordsPerListPage - 1) / kRecordsPerListPage);
    const std::string site = "http://www." + EngineDomain(i);
    insert.BindAll(std::vector<SqlValue>{
        firstId + index, EngineName(i), std::int64_t{keyword ? 1 : 0}, hy, dq, index,
        site + (keyword ? "/search?q=(KEY)&p=(PAGE)" : "/list/(PAGE).html"),
        std::string("<a href=\"/company/(*)\">||") + site + "/company/(*)", pages,
        std::string(keyword ? "共(*)页" : ""), pages, static_cast<std::int64_t>(counts[i]), until,
        std::to_string(firstId + index)});
    insert.Run();
  }
  transaction.Commit();
}

}  // namespace

FillSummary FillRecordStores(const std::string& appDir, const FillOptions& options) {
  const store::Database main(appDir + std::string(store::kEngineStoreFile),
                             store::OpenMode::ExistingReadWrite);
  const store::Database company(appDir + std::string(store::kCompanyStoreFile),
                                store::OpenMode::ExistingReadWrite);
  // Refuses a company store that already holds records, so generated rows never mix with existing
  // ones.
  if (company.Open("select count(*) from cominfo").Int(0) != 0) {
    throw store::StoreError(appDir + std::string(store::kCompanyStoreFile) +
                            " holds records already; start from an empty company store");
  }
  if (options.engines < 1 || options.records < static_cast<std::uint64_t>(options.engines)) {
    throw store::StoreError("give at least one engine and at least one record per engine");
  }
  SplitMix random(options.seed);
  const std::vector<std::uint64_t> counts = RecordsPerEngine(options.records, options.engines);
  const std::int64_t firstEngineId = NextId(main, "engine", "id");

  FillSummary summary;
  summary.engines = options.engines;
  summary.folders = options.folders;
  // Rank 1 gets the most records and the first id, so the largest engine is the first one.
  summary.largestEngineId = static_cast<int>(firstEngineId);
  summary.largestEngineRecords = counts.front();

  // A large cache keeps the indexes' pages in memory while a million rows go in.
  company.Exec("PRAGMA cache_size=-262144");
  store::Transaction transaction(company);
  // Building the indexes once over all rows is much faster than keeping them up to date.
  const std::vector<Index> indexes = CompanyIndexes(company);
  for (const Index& index : indexes) {
    company.Exec("drop index \"" + index.name + "\"");
  }
  const std::vector<std::int64_t> folders = AddFolders(company, options.folders);
  const std::vector<std::uint32_t> engineOf = EngineOfEachRecord(counts, random);
  std::vector<std::uint64_t> pagesSeen(counts.size(), 0);
  std::uint64_t distinctNames = 0;
  const std::int64_t from = options.until - kYear;
  store::Statement insert = company.Prepare(
      "insert into cominfo(name, lxr, zw, jyfw, tel, mobile, fax, address, postcode, email, url,"
      " jj, notefrom, engineid, loaddate, lastseen, favid)"
      " values(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  const auto textOrNull = [](std::string& text) -> SqlValue {
    return text.empty() ? SqlValue(nullptr) : SqlValue(std::move(text));
  };
  for (std::uint64_t i = 0; i < options.records; ++i) {
    const std::uint32_t engine = engineOf[i];
    std::uint64_t nameCode = distinctNames;
    // About a fifth of the records reuse a code drawn from those already given out, and the first
    // record always takes a new one. New codes run 0, 1, 2 and onward, and each record adds one to
    // exactly one of duplicateNames and distinctNames.
    if (distinctNames > 0 && random.Chance(kDuplicatePercent)) {
      nameCode = random.Below(distinctNames);
      ++summary.duplicateNames;
    } else {
      ++distinctNames;
    }
    SyntheticRecord record =
        MakeRecord(random, nameCode, EngineDomain(engine), ++pagesSeen[engine]);
    // Ids follow the load dates, as a harvest's do.
    const std::int64_t loaded =
        from + static_cast<std::int64_t>(i * static_cast<std::uint64_t>(kYear) / options.records);
    // Half the records keep lastseen equal to loaded. The rest get a time from loaded to until
    // inclusive, a range that is never negative because loaded stays below until.
    const std::int64_t seen =
        random.Chance(50) ? loaded + static_cast<std::int64_t>(random.Below(
                                         static_cast<std::uint64_t>(options.until - loaded) + 1))
                          : loaded;
    std::int64_t favid = 0;
    // About 3% of the records go into a random folder. favid 0 means no folder, and it is 0 for
    // every record when no folders were made.
    if (!folders.empty() && random.Chance(kFiledPercent)) {
      favid = folders[random.Below(folders.size())];
      ++summary.filed;
    }
    // Positions are 1-based and follow the column list. Empty optional texts are stored as NULL,
    // while name and notefrom are always bound as text.
    insert.Bind(1, std::move(record.name))
        .Bind(2, textOrNull(record.lxr))
        .Bind(3, textOrNull(record.zw))
        .Bind(4, textOrNull(record.jyfw))
        .Bind(5, textOrNull(record.tel))
        .Bind(6, textOrNull(record.mobile))
        .Bind(7, textOrNull(record.fax))
        .Bind(8, textOrNull(record.address))
        .Bind(9, textOrNull(record.postcode))
        .Bind(10, textOrNull(record.email))
        .Bind(11, textOrNull(record.url))
        .Bind(12, textOrNull(record.jj))
        .Bind(13, std::move(record.notefrom))
        .Bind(14, firstEngineId + engine)
        .Bind(15, DateText(loaded))
        .Bind(16, DateText(seen))
        .Bind(17, favid);
    insert.Run();
  }
  for (const Index& index : indexes) {
    company.Exec(index.sql);
  }
  // Records first, then the engines that count them, as a harvest's save stores them.
  transaction.Commit();
  // Engines are written to the engine store after the company commit, in their own transaction,
  // with updateDate set to until.
  AddEngines(main, firstEngineId, counts, DateText(options.until));
  summary.records = options.records;
  return summary;
}

}  // namespace qorvane::generator
