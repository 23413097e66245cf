#include "harvest/search/ResultBuffer.h"

#include <ctime>

#include "base/Strings.h"
#include "harvest/template/TemplateText.h"
#include "store/CompanyColumns.h"
#include "store/EngineCatalogue.h"
#include "store/EngineSchema.h"

namespace qorvane::harvest {
namespace {

constexpr const char* kInsertRecord =
    "INSERT INTO COMINFO(NAME, LXR, TEL, FAX, ADDRESS,EMAIL, URL, JJ, NOTEFROM, ENGINEID, "
    "POSTCODE, MOBILE, ZW, JYFW, LOADDATE, cs1, cs2, cs3, cs4, cs5, cs6, cs7, cs8) "
    "VALUES(:NAME,:LXR,:TEL,:FAX, :ADDRESS,:EMAIL, :URL, :JJ,:NOTEFROM, :ENGINEID, :POSTCODE, "
    ":MOBILE, :ZW, :JYFW, :LOADDATE, :cs1, :cs2, :cs3, :cs4, :cs5, :cs6, :cs7, :cs8)";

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
  // Each cell holds what its column can store, so the row shown is the record stored.
  const auto pick = [k](std::string_view column, const std::string& field) {
    return store::FitCompanyColumn(column, PickPart(field, "^", k));
  };
  cells[kColNumber] = std::to_string(rows_.size() + 1);
  cells[kColName] = pick("name", company.name);
  cells[kColTel] = pick("tel", company.tel);
  cells[kColFax] = pick("fax", company.fax);
  cells[kColAddress] = pick("address", company.address);
  cells[kColPostcode] = pick("postcode", company.postcode);
  cells[kColContact] = pick("lxr", company.lxr);
  cells[kColTitle] = pick("zw", company.zw);
  cells[kColMobile] = pick("mobile", company.mobile);
  cells[kColBusiness] = pick("jyfw", company.jyfw);
  cells[kColEmail] = pick("email", company.email);
  cells[kColHomePage] = pick("url", company.url);
  cells[kColIntro] = pick("jj", company.jj);
  cells[kColSource] =
      store::FitCompanyColumn("notefrom", entryAddress.substr(0, entryAddress.find('^')));
  cells[kColEngineId] = std::to_string(engineId);
  for (std::size_t i = 0; i < company.cs.size(); ++i) {
    cells[kColExtra1 + i] = pick("cs" + std::to_string(i + 1), company.cs[i]);
  }
  rows_.push_back(std::move(row));
}

void ResultBuffer::SaveSearchResults(const store::Stores& stores, const store::EngineList& engines,
                                     int highestPosition, const Clock& clock,
                                     const SaveProgress& progress) {
  if (saving_) {
    return;
  }
  saving_ = true;
  if (progress.stage) {
    progress.stage(SaveStage::EngineProgress);
  }
  SaveEngineProgress(stores, engines, highestPosition);
  SaveRows(stores, clock, progress);
  if (progress.stage) {
    progress.stage(SaveStage::Done);
  }
  saving_ = false;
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

void ResultBuffer::SaveRows(const store::Stores& stores, const Clock& clock,
                            const SaveProgress& progress) {
  if (progress.stage) {
    progress.stage(SaveStage::Records);
  }
  const std::size_t pending = rows_.size() - savedRows_;
  if (progress.begin) {
    progress.begin(pending);
  }
  try {
    const store::Database& db = stores.Db(store::StoreId::Company);
    store::Statement insert = db.Prepare(kInsertRecord);
    const std::string loadDate = LoadDateText(clock.Now());
    store::Transaction transaction(db);
    for (std::size_t i = savedRows_; i < rows_.size(); ++i) {
      if (progress.step) {
        progress.step();
      }
      const auto& cells = rows_[i].cells;
      try {
        insert.Reset();
        insert.Bind(":NAME", cells[kColName]);
        insert.Bind(":LXR", cells[kColContact]);
        insert.Bind(":TEL", cells[kColTel]);
        insert.Bind(":FAX", cells[kColFax]);
        insert.Bind(":ADDRESS", cells[kColAddress]);
        insert.Bind(":EMAIL", cells[kColEmail]);
        insert.Bind(":URL", cells[kColHomePage]);
        insert.Bind(":JJ", cells[kColIntro]);
        insert.Bind(":NOTEFROM", cells[kColSource]);
        insert.Bind(":ENGINEID", text::ParseInteger(cells[kColEngineId]).value_or(0));
        insert.Bind(":POSTCODE", cells[kColPostcode]);
        insert.Bind(":MOBILE", cells[kColMobile]);
        insert.Bind(":ZW", cells[kColTitle]);
        insert.Bind(":JYFW", cells[kColBusiness]);
        insert.Bind(":LOADDATE", loadDate);
        for (int extra = 0; extra < 8; ++extra) {
          insert.Bind(":cs" + std::to_string(extra + 1), cells[kColExtra1 + extra]);
        }
        insert.Run();
      } catch (const store::StoreError&) {
        // The store rejected this record; the rest of the batch goes on.
      }
    }
    transaction.Commit();
    savedRows_ = rows_.size();
  } catch (const store::StoreError&) {
    // The batch could not be written at all; its rows stay unsaved for the next save.
  }
  if (progress.end) {
    progress.end();
  }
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
