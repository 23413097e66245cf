// One page of 200 records out of a company store of a million: an engine's first, middle and
// last page, a folder's, a query's and the new-only listing's, each with its count.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "records/RecordPage.h"
#include "store/SchemaUpgrade.h"
#include "support/StoreFixture.h"

namespace {

using namespace qorvane;

constexpr int kRecords = 1000000;
constexpr int kEngines = 4;  // engine 1 holds half of the records, 2 to 4 the rest
constexpr int kPageSize = 200;

// Made once for every bench: writing a million records takes a few seconds.
test::StoreFixture& MillionRecords() {
  static const std::unique_ptr<test::StoreFixture> fixture = [] {
    auto made = std::make_unique<test::StoreFixture>(false);
    const store::Database& db = made->Stores().Db(store::StoreId::Company);
    store::Transaction transaction(db);
    store::Statement insert = db.Prepare(
        "insert into cominfo(name, tel, address, notefrom, engineid, favid, loaddate, lastseen) "
        "values(?, ?, ?, ?, ?, ?, ?, ?)");
    for (int i = 0; i < kRecords; ++i) {
      const std::int64_t engine = i % 2 == 0 ? 1 : 2 + (i / 2) % (kEngines - 1);
      // A search every day of 2025 and a last one on 2026-01-01 for the newest records.
      const int day = i * 366 / kRecords;
      char stamp[32];
      std::snprintf(stamp, sizeof stamp, "2025-01-01 %02d:%02d:00", (i / 60) % 24, i % 60);
      std::string when = stamp;
      when.replace(5, 5, day < 365 ? "01-01" : "12-31");
      insert.BindAll(std::vector<store::SqlValue>{
          "长沙某某有限公司" + std::to_string(i), "0731-" + std::to_string(8000000 + i),
          "湖南省长沙市某某路" + std::to_string(i % 1000) + "号",
          "http://example.com/com/" + std::to_string(i) + ".html", engine,
          std::int64_t{i % 50 == 0 ? 3 : 0}, when, when});
      insert.Run();
    }
    transaction.Commit();
    store::AddListingIndexes(made->Stores());
    db.Exec("analyze");
    return made;
  }();
  return *fixture;
}

void ReadPage(benchmark::State& state, const records::RecordSource& source, int page) {
  const store::Database& db = MillionRecords().Stores().Db(store::StoreId::Company);
  std::int64_t count = 0;
  for (auto _ : state) {
    const records::RecordPage read = records::ReadRecordPage(db, source, page, kPageSize);
    benchmark::DoNotOptimize(read.rows.data());
    count = read.recordCount;
  }
  state.counters["records"] = static_cast<double>(count);
}

void EngineFirstPage(benchmark::State& state) {
  ReadPage(state, records::RecordSource::Engine(1), 1);
}
void EngineLastPage(benchmark::State& state) {
  ReadPage(state, records::RecordSource::Engine(1), kRecords / 2 / kPageSize);
}
void EngineMiddlePage(benchmark::State& state) {
  ReadPage(state, records::RecordSource::Engine(1), kRecords / 4 / kPageSize);
}
void FolderFirstPage(benchmark::State& state) {
  ReadPage(state, records::RecordSource::Folder(3), 1);
}
void QueryByTelephone(benchmark::State& state) {
  ReadPage(state, records::RecordSource::Query({.fields = {{"tel", "0731-8999"}}}), 1);
}
void QueryNewOnly(benchmark::State& state) {
  ReadPage(state, records::RecordSource::Query({.newOnly = true}), 1);
}

BENCHMARK(EngineFirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(EngineMiddlePage)->Unit(benchmark::kMillisecond);
BENCHMARK(EngineLastPage)->Unit(benchmark::kMillisecond);
BENCHMARK(FolderFirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(QueryByTelephone)->Unit(benchmark::kMillisecond);
BENCHMARK(QueryNewOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
