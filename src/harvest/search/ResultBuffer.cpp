#include "harvest/search/ResultBuffer.h"

#include <ctime>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Cp936.h"
#include "base/Strings.h"
#include "harvest/template/TemplateText.h"
#include "store/EngineCatalogue.h"
#include "store/EngineSchema.h"

namespace qorvane::harvest {
namespace {

std::int64_t EngineIdOf(const ResultRow& row) {
  return text::ParseInteger(row.cells[kColEngineId]).value_or(0);
}

// A record is known by its engine, its source page and its name.
constexpr std::string_view kRefreshedValues =
    "LXR=:LXR, TEL=:TEL, FAX=:FAX, ADDRESS=:ADDRESS, EMAIL=:EMAIL, URL=:URL, "
    "JJ=:JJ, POSTCODE=:POSTCODE, MOBILE=:MOBILE, ZW=:ZW, JYFW=:JYFW, cs1=:cs1, cs2=:cs2, "
    "cs3=:cs3, cs4=:cs4, cs5=:cs5, cs6=:cs6, cs7=:cs7, cs8=:cs8, LASTSEEN=:NOW ";

// Stores harvested before values were kept whole hold a name cut to 30 and a source
// address cut to 200 CP936 bytes; such a record is found by those cuts and made whole.
constexpr std::size_t kOldNameCut = 30;
constexpr std::size_t kOldSourceCut = 200;

std::string RefreshRecordSql() {
  return "UPDATE COMINFO SET " + std::string(kRefreshedValues) +
         "WHERE ENGINEID=:ENGINEID AND NOTEFROM=:NOTEFROM AND NAME=:NAME";
}

std::string RefreshOldCutRecordSql() {
  return "UPDATE COMINFO SET NAME=:NAME, NOTEFROM=:NOTEFROM, " + std::string(kRefreshedValues) +
         "WHERE ENGINEID=:ENGINEID AND NOTEFROM=:CUTNOTEFROM AND NAME=:CUTNAME";
}

constexpr const char* kInsertRecord =
    "INSERT INTO COMINFO(NAME, LXR, TEL, FAX, ADDRESS,EMAIL, URL, JJ, NOTEFROM, ENGINEID, "
    "POSTCODE, MOBILE, ZW, JYFW, LOADDATE, LASTSEEN, cs1, cs2, cs3, cs4, cs5, cs6, cs7, cs8) "
    "VALUES(:NAME,:LXR,:TEL,:FAX, :ADDRESS,:EMAIL, :URL, :JJ,:NOTEFROM, :ENGINEID, :POSTCODE, "
    ":MOBILE, :ZW, :JYFW, :NOW, :NOW, :cs1, :cs2, :cs3, :cs4, :cs5, :cs6, :cs7, :cs8)";

// The record statements' parameters and the result-list cells they take, looked up once per
// statement rather than by name for every record.
class RecordParameters {
 public:
  explicit RecordParameters(const store::Statement& statement)
      : engineId_(statement.ParameterIndex(":ENGINEID")), now_(statement.ParameterIndex(":NOW")) {
    static constexpr std::pair<const char*, int> kTextCells[] = {
        {":NAME", kColName},         {":LXR", kColContact},     {":TEL", kColTel},
        {":FAX", kColFax},           {":ADDRESS", kColAddress}, {":EMAIL", kColEmail},
        {":URL", kColHomePage},      {":JJ", kColIntro},        {":NOTEFROM", kColSource},
        {":POSTCODE", kColPostcode}, {":MOBILE", kColMobile},   {":ZW", kColTitle},
        {":JYFW", kColBusiness},     {":cs1", kColExtra1},      {":cs2", kColExtra1 + 1},
        {":cs3", kColExtra1 + 2},    {":cs4", kColExtra1 + 3},  {":cs5", kColExtra1 + 4},
        {":cs6", kColExtra1 + 5},    {":cs7", kColExtra1 + 6},  {":cs8", kColExtra1 + 7},
    };
    for (const auto& [name, cell] : kTextCells) {
      textCells_.push_back({statement.ParameterIndex(name), cell});
    }
  }

  void Bind(store::Statement& statement, const ResultRow& row, const std::string& now) const {
    statement.Reset();
    for (const auto& [parameter, cell] : textCells_) {
      statement.BindText(parameter, row.cells[static_cast<std::size_t>(cell)]);
    }
    statement.Bind(engineId_, EngineIdOf(row));
    statement.BindText(now_, now);
  }

 private:
  struct TextCell {
    int parameter;
    int cell;
  };
  std::vector<TextCell> textCells_;
  int engineId_;
  int now_;
};

// The refresh of a record stored under the old cuts of its name and source address, which
// also makes them whole. It runs only for rows long enough to have been cut.
class OldCutRefresh {
 public:
  explicit OldCutRefresh(const store::Database& db)
      : db_(db),
        statement_(db.Prepare(RefreshOldCutRecordSql())),
        parameters_(statement_),
        cutName_(statement_.ParameterIndex(":CUTNAME")),
        cutSource_(statement_.ParameterIndex(":CUTNOTEFROM")) {}

  // True when such a record was found and refreshed.
  bool Run(const ResultRow& row, const std::string& now) {
    const std::string& name = row.cells[kColName];
    const std::string& source = row.cells[kColSource];
    // A text's CP936 form is never longer than its UTF-8 form: short texts were never cut.
    if (name.size() <= kOldNameCut && source.size() <= kOldSourceCut) {
      return false;
    }
    const std::string cutName = text::CutToCp936Bytes(name, kOldNameCut);
    const std::string cutSource = text::CutToCp936Bytes(source, kOldSourceCut);
    if (cutName == name && cutSource == source) {
      return false;
    }
    parameters_.Bind(statement_, row, now);
    statement_.BindText(cutName_, cutName).BindText(cutSource_, cutSource);
    statement_.Run();
    return db_.Changes() > 0;
  }

 private:
  const store::Database& db_;
  store::Statement statement_;
  RecordParameters parameters_;
  int cutName_;
  int cutSource_;
};

// The stored records count of every engine that got rows: what the store holds of it, so
// a record refreshed is not counted twice. A checked row of the engine list up to
// highestPosition takes the count and has it written with its progress; an engine without
// one gets it written here.
void RecountEngines(const store::Stores& stores, store::EngineList& engines, int highestPosition,
                    const SaveOutcome& outcome) {
  auto& rows = engines.Rows();
  for (const auto& [engineId, counts] : outcome.storedByEngine) {
    try {
      const std::int64_t count =
          stores
              .OpenCompanyQuery("select count(*) from cominfo where engineid=?",
                                {std::int64_t{engineId}})
              .Int(0);
      bool listed = false;
      for (int i = 0; i <= highestPosition && i < static_cast<int>(rows.size()); ++i) {
        store::EngineRow& row = rows[static_cast<std::size_t>(i)];
        if (row.engine.ID == engineId) {
          row.engine.resultcount = static_cast<int>(count);
          listed = listed || row.checked;
        }
      }
      if (!listed) {
        stores.Exec(store::StoreId::Engine, "update engine set resultcount=? where id=?",
                    {count, std::int64_t{engineId}});
      }
    } catch (const store::StoreError&) {
      // The engine keeps the count it had; its records are stored all the same.
    }
  }
}

}  // namespace

const std::array<std::string, kResultColumnCount>& ResultColumnCaptions() {
  static const std::array<std::string, kResultColumnCount> captions{
      "序号",  "公司名称", "联系电话", "传真",     "联系地址", "邮政编码", "联系人", "职务",
      "手机",  "主营业务", "邮件地址", "公司主页", "简介",     "来源",     "引擎ID", "流水号ID",
      "附加1", "附加2",    "附加3",    "附加4",    "附加5",    "附加6",    "附加7",  "附加8"};
  return captions;
}

void ResultBuffer::SaveCompany(const Company& company, std::ptrdiff_t k,
                               const std::string& entryAddress, int engineId) {
  ResultRow row;
  auto& cells = row.cells;
  const auto pick = [k](const std::string& field) { return PickPart(field, "^", k); };
  cells[kColNumber] = std::to_string(rows_.size() + 1);
  cells[kColName] = pick(company.name);
  cells[kColTel] = pick(company.tel);
  cells[kColFax] = pick(company.fax);
  cells[kColAddress] = pick(company.address);
  cells[kColPostcode] = pick(company.postcode);
  cells[kColContact] = pick(company.lxr);
  cells[kColTitle] = pick(company.zw);
  cells[kColMobile] = pick(company.mobile);
  cells[kColBusiness] = pick(company.jyfw);
  cells[kColEmail] = pick(company.email);
  cells[kColHomePage] = pick(company.url);
  cells[kColIntro] = pick(company.jj);
  cells[kColSource] = entryAddress.substr(0, entryAddress.find('^'));
  cells[kColEngineId] = std::to_string(engineId);
  for (std::size_t i = 0; i < company.cs.size(); ++i) {
    cells[kColExtra1 + i] = pick(company.cs[i]);
  }
  rows_.push_back(std::move(row));
}

int SaveOutcome::StoredRows() const {
  int stored = 0;
  for (const auto& [engineId, counts] : storedByEngine) {
    stored += counts.added + counts.refreshed;
  }
  return stored;
}

SaveOutcome ResultBuffer::SaveSearchResults(const store::Stores& stores, store::EngineList& engines,
                                            int highestPosition, const Clock& clock,
                                            const SaveProgress& progress) {
  if (saving_) {
    return {};
  }
  saving_ = true;
  SaveOutcome outcome = StoreRows(stores, clock, progress);
  if (!outcome.failed) {
    RecountEngines(stores, engines, highestPosition, outcome);
    if (progress.stage) {
      progress.stage(SaveStage::EngineProgress);
    }
    SaveEngineProgress(stores, engines, highestPosition);
  }
  if (progress.stage) {
    progress.stage(SaveStage::Done);
  }
  saving_ = false;
  return outcome;
}

void ResultBuffer::SaveEngineProgress(const store::Stores& stores, const store::EngineList& engines,
                                      int highestPosition) const {
  const auto& rows = engines.Rows();
  for (int i = 0; i <= highestPosition && i < static_cast<int>(rows.size()); ++i) {
    if (!rows[i].checked) {
      continue;
    }
    const store::Engine& engine = rows[i].engine;
    try {
      const store::Query stored =
          stores.OpenMainQuery("select zt, resultcount, wcpage, PageIndex from engine where id=?",
                               {std::int64_t{engine.ID}});
      if (stored.Eof() ||
          (stored.Int("zt") == engine.zt && stored.Int("resultcount") == engine.resultcount &&
           stored.Int("wcpage") == engine.wcpage && stored.Int("PageIndex") == engine.PageIndex)) {
        continue;
      }
      // A keyword engine keeps the page count its first list page found.
      std::vector<std::string_view> columns{"zt", "resultcount", "wcpage", "PageIndex"};
      if (engines.IsKeywordList() && engine.PAGECOUNT > 1) {
        columns.emplace_back("pagecount");
      }
      store::Statement update =
          stores.Db(store::StoreId::Engine).Prepare(store::EngineUpdateSql(columns));
      store::BindEngine(update, engine, columns, {});
      update.Bind(":id", std::int64_t{engine.ID});
      update.Run();
    } catch (const store::StoreError&) {
      // An engine whose progress cannot be written keeps its stored progress.
    }
  }
}

SaveOutcome ResultBuffer::StoreRows(const store::Stores& stores, const Clock& clock,
                                    const SaveProgress& progress) {
  if (progress.stage) {
    progress.stage(SaveStage::Records);
  }
  if (progress.begin) {
    progress.begin(UnstoredCount());
  }
  SaveOutcome outcome;
  try {
    const store::Database& db = stores.Db(store::StoreId::Company);
    store::Statement refresh = db.Prepare(RefreshRecordSql());
    store::Statement insert = db.Prepare(kInsertRecord);
    const RecordParameters refreshParameters(refresh);
    const RecordParameters insertParameters(insert);
    OldCutRefresh oldCutRefresh(db);
    const std::string now = LoadDateText(clock.Now());
    store::Transaction transaction(db);
    for (std::size_t i = savedRows_; i < rows_.size(); ++i) {
      if (progress.step) {
        progress.step();
      }
      try {
        refreshParameters.Bind(refresh, rows_[i], now);
        refresh.Run();
        StoredCounts& counts = outcome.storedByEngine[static_cast<int>(EngineIdOf(rows_[i]))];
        if (db.Changes() > 0 || oldCutRefresh.Run(rows_[i], now)) {
          ++counts.refreshed;
          continue;
        }
        insertParameters.Bind(insert, rows_[i], now);
        insert.Run();
        ++counts.added;
      } catch (const store::StoreError& error) {
        if (!error.RefusedValues()) {
          throw;
        }
        // The store refused this record's values; the rest of the batch goes on.
      }
    }
    transaction.Commit();
    savedRows_ = rows_.size();
  } catch (const store::StoreError& error) {
    // Nothing of the batch is stored; its rows stay unstored for the next save.
    outcome = {};
    outcome.failed = true;
    outcome.failure = error.what();
  }
  if (progress.end) {
    progress.end();
  }
  return outcome;
}

void ResultBuffer::Clear() {
  rows_.clear();
  savedRows_ = 0;
}

std::string LoadDateText(std::chrono::system_clock::time_point time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm local{};
  localtime_r(&seconds, &local);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:00", &local);
  return buffer;
}

}  // namespace qorvane::harvest
