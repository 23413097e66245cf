/*
 * Runs the records command. The options are parsed first and the stores opened with
 * ExistingReadOnly. The named engine or folder is checked to exist. Then either the whole engine
 * is printed straight from the company store, or one page is printed as the result list shows it.
 * Records go to standard output one line each, and messages go to standard error. The exit status
 * separates wrong arguments from failures.
 */
#include "app/RecordsCommand.h"

#include <cstdio>
#include <optional>
#include <stdexcept>

#include "app/AppDir.h"
#include "app/ExitCodes.h"
#include "app/RecordLines.h"
#include "app/RecordsArgs.h"
#include "records/FavouriteFolders.h"
#include "records/RecordPage.h"
#include "store/AppSettings.h"
#include "store/Stores.h"

namespace qorvane::app {
namespace {

// Integer columns become bare numbers; every other non-null column, reals included, becomes quoted
// text.
std::vector<RecordValue> ValuesOf(const store::Query& query) {
  std::vector<RecordValue> values;
  values.reserve(static_cast<std::size_t>(query.ColumnCount()));
  for (int i = 0; i < query.ColumnCount(); ++i) {
    RecordValue value;
    if (!query.IsNull(i)) {
      value.kind = query.IsInteger(i) ? RecordValue::Kind::Number : RecordValue::Kind::Text;
      value.text = query.Text(i);
    }
    values.push_back(std::move(value));
  }
  return values;
}

void PrintWholeEngine(const store::Stores& stores, const RecordsArgs& args) {
  // The engine id and the optional time are bound as parameters. The time compares as text against
  // loaddate, which works because both are zero-padded and start with the year.
  std::string sql = "select * from cominfo where engineid=?";
  std::vector<store::SqlValue> params{args.source.id};
  if (args.newSince) {
    sql += " and loaddate>=?";
    params.emplace_back(*args.newSince);
  }
  // Ordering by id gives the same order on every run.
  sql += " order by id";
  store::Query query = stores.Db(store::StoreId::Company).Open(sql, params);
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(query.ColumnCount()));
  for (int i = 0; i < query.ColumnCount(); ++i) {
    names.push_back(query.ColumnName(i));
  }
  // TSV begins with a header line of the column names; JSON carries the names in every object
  // instead.
  if (!args.json) {
    std::vector<RecordValue> header;
    header.reserve(names.size());
    for (const std::string& name : names) {
      header.push_back({RecordValue::Kind::Text, name});
    }
    std::printf("%s\n", TsvLine(header).c_str());
  }
  // Each row is printed as it is read, so nothing collects the whole engine in memory.
  for (; !query.Eof(); query.Next()) {
    const std::vector<RecordValue> values = ValuesOf(query);
    std::printf("%s\n", (args.json ? JsonLine(names, values) : TsvLine(values)).c_str());
  }
}

// The page as the result list shows it: a first line with the page label and the count, then
// the rows under the result list's captions (tsv) or keyed by their column names (jsonl).
void PrintPage(const store::Stores& stores, const RecordsArgs& args) {
  // Without --page-size, the MaxPerPage setting read from the stores decides.
  const int pageSize = args.pageSize.value_or(store::LoadAppSettings(stores).maxPerPage);
  const records::RecordPage page =
      records::ReadRecordPage(stores.Db(store::StoreId::Company), args.source, args.page, pageSize);
  const std::string count = records::RecordCountText(page.recordCount);
  std::vector<std::string> names;
  std::vector<RecordValue> captions;
  for (const records::ResultColumn& column : records::kResultColumns) {
    // A result column without a stored column is keyed "number" in JSON.
    names.emplace_back(column.column.empty() ? "number" : column.column);
    captions.push_back({RecordValue::Kind::Text, std::string(column.caption)});
  }
  // In JSON the page facts form a first object of their own; in TSV the label and count share the
  // first line and the captions take the second.
  if (args.json) {
    std::printf("%s\n", JsonLine({"page", "pageCount", "pageSize", "recordCount", "label", "count"},
                                 {{RecordValue::Kind::Number, std::to_string(page.page)},
                                  {RecordValue::Kind::Number, std::to_string(page.pageCount)},
                                  {RecordValue::Kind::Number, std::to_string(page.pageSize)},
                                  {RecordValue::Kind::Number, std::to_string(page.recordCount)},
                                  {RecordValue::Kind::Text, page.Label()},
                                  {RecordValue::Kind::Text, count}})
                            .c_str());
  } else {
    std::printf("%s\t%s\n%s\n", page.Label().c_str(), count.c_str(), TsvLine(captions).c_str());
  }
  for (const std::vector<std::string>& row : page.rows) {
    std::vector<RecordValue> values;
    // Each cell takes the kind of the result column at the same position.
    for (std::size_t i = 0; i < row.size(); ++i) {
      const std::string_view column = records::kResultColumns[i].column;
      // The number column, id and engineid go out as numbers unless empty; an empty cell stays
      // text, so JSON never gets a bare empty value.
      const bool number = column.empty() || column == "id" || column == "engineid";
      values.push_back(
          {number && !row[i].empty() ? RecordValue::Kind::Number : RecordValue::Kind::Text,
           row[i]});
    }
    std::printf("%s\n", (args.json ? JsonLine(names, values) : TsvLine(values)).c_str());
  }
}

// The engine or folder the listing names must exist; a query always does.
std::optional<std::string> MissingSource(const store::Stores& stores,
                                         const records::RecordSource& source) {
  // A missing source is reported as a failure (exit 1) rather than as an empty listing.
  switch (source.kind) {
    case records::RecordSource::Kind::Engine:
      // An engine exists when the main store has a row with its id.
      if (stores.OpenMainQuery("select id from engine where id=?", {source.id}).Eof()) {
        return "no engine " + std::to_string(source.id);
      }
      break;
    case records::RecordSource::Kind::Folder:
      if (!records::FindFolder(stores, source.id)) {
        return "no folder " + std::to_string(source.id);
      }
      break;
    case records::RecordSource::Kind::Query:
      break;
  }
  return std::nullopt;
}

}  // namespace

bool IsRecordsCommand(const std::string& command) {
  return command == "records";
}

int RunRecordsCommand(const std::vector<std::string>& args) {
  std::string error;
  const std::optional<RecordsArgs> parsed = ParseRecordsArgs(args, error);
  if (!parsed) {
    std::fprintf(stderr, "qorvane-cli records: %s\n", error.c_str());
    return kWrongArguments;
  }
  const std::string appDir = CurrentAppDir();
  store::Stores stores;
  // The options were checked before this point, so wrong arguments never open the stores; a failed
  // connection exits with 1.
  if (!stores.ConnectStores(appDir, store::OpenMode::ExistingReadOnly)) {
    std::fprintf(stderr, "qorvane-cli records: cannot open the stores in %s\n", appDir.c_str());
    return kFailed;
  }
  // invalid_argument from the reading code counts as wrong arguments (exit 2) and StoreError as a
  // failure (exit 1); other exceptions are not caught here.
  try {
    if (const std::optional<std::string> missing = MissingSource(stores, parsed->source)) {
      std::fprintf(stderr, "qorvane-cli records: %s\n", missing->c_str());
      return kFailed;
    }
    if (parsed->wholeEngine) {
      PrintWholeEngine(stores, *parsed);
    } else {
      PrintPage(stores, *parsed);
    }
  } catch (const std::invalid_argument& e) {
    std::fprintf(stderr, "qorvane-cli records: %s\n", e.what());
    return kWrongArguments;
  } catch (const store::StoreError& e) {
    std::fprintf(stderr, "qorvane-cli records: %s\n", e.what());
    return kFailed;
  }
  return kDone;
}

}  // namespace qorvane::app
