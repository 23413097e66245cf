#include "app/RecordsCommand.h"

#include <cctype>
#include <cstdio>
#include <optional>

#include "app/AppDir.h"
#include "app/ExitCodes.h"
#include "app/RecordLines.h"
#include "base/Strings.h"
#include "store/Stores.h"

namespace qorvane::app {
namespace {

struct RecordsArgs {
  std::int64_t engineId = 0;
  std::optional<std::string> newSince;
  bool json = false;
};

// "YYYY-MM-DD HH:MM" with a month, day, hour and minute in range; it compares as text with
// the stored "YYYY-MM-DD HH:MM:SS" load dates.
bool IsMinuteText(const std::string& text) {
  static constexpr std::string_view kShape = "dddd-dd-dd dd:dd";
  if (text.size() != kShape.size()) {
    return false;
  }
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
    if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) {
      return false;
    }
  }
  const auto number = [&text](std::size_t pos) { return std::stoi(text.substr(pos, 2)); };
  return number(5) >= 1 && number(5) <= 12 && number(8) >= 1 && number(8) <= 31 &&
         number(11) <= 23 && number(14) <= 59;
}

std::optional<RecordsArgs> ParseArgs(const std::vector<std::string>& args, std::string& error) {
  RecordsArgs parsed;
  bool engineGiven = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--engine" && hasValue) {
      const auto id = text::ParseInteger(args[++i]);
      if (!id) {
        error = "not an engine id: " + args[i];
        return std::nullopt;
      }
      parsed.engineId = *id;
      engineGiven = true;
    } else if (arg == "--new-since" && hasValue) {
      parsed.newSince = args[++i];
      if (!IsMinuteText(*parsed.newSince)) {
        error = "--new-since takes a local time as \"YYYY-MM-DD HH:MM\", not: " + args[i];
        return std::nullopt;
      }
    } else if (arg == "--format" && hasValue) {
      parsed.json = args[++i] == "jsonl";
      if (!parsed.json && args[i] != "tsv") {
        error = "--format is tsv or jsonl";
        return std::nullopt;
      }
    } else {
      error = "unknown or incomplete option: " + arg;
      return std::nullopt;
    }
  }
  if (!engineGiven) {
    error = "give the engine: --engine <id>";
    return std::nullopt;
  }
  return parsed;
}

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

void PrintRecords(const store::Stores& stores, const RecordsArgs& args) {
  std::string sql = "select * from cominfo where engineid=?";
  std::vector<store::SqlValue> params{args.engineId};
  if (args.newSince) {
    sql += " and loaddate>=?";
    params.emplace_back(*args.newSince);
  }
  sql += " order by id";
  store::Query query = stores.Db(store::StoreId::Company).Open(sql, params);
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(query.ColumnCount()));
  for (int i = 0; i < query.ColumnCount(); ++i) {
    names.push_back(query.ColumnName(i));
  }
  if (!args.json) {
    std::vector<RecordValue> header;
    header.reserve(names.size());
    for (const std::string& name : names) {
      header.push_back({RecordValue::Kind::Text, name});
    }
    std::printf("%s\n", TsvLine(header).c_str());
  }
  for (; !query.Eof(); query.Next()) {
    const std::vector<RecordValue> values = ValuesOf(query);
    std::printf("%s\n", (args.json ? JsonLine(names, values) : TsvLine(values)).c_str());
  }
}

}  // namespace

bool IsRecordsCommand(const std::string& command) {
  return command == "records";
}

int RunRecordsCommand(const std::vector<std::string>& args) {
  std::string error;
  const std::optional<RecordsArgs> parsed = ParseArgs(args, error);
  if (!parsed) {
    std::fprintf(stderr, "qorvane-cli records: %s\n", error.c_str());
    return kWrongArguments;
  }
  const std::string appDir = CurrentAppDir();
  store::Stores stores;
  if (!stores.ConnectStores(appDir, store::OpenMode::ExistingReadOnly)) {
    std::fprintf(stderr, "qorvane-cli records: cannot open the stores in %s\n", appDir.c_str());
    return kFailed;
  }
  try {
    if (stores.OpenMainQuery("select id from engine where id=?", {parsed->engineId}).Eof()) {
      std::fprintf(stderr, "qorvane-cli records: no engine %lld\n",
                   static_cast<long long>(parsed->engineId));
      return kFailed;
    }
    PrintRecords(stores, *parsed);
  } catch (const store::StoreError& e) {
    std::fprintf(stderr, "qorvane-cli records: %s\n", e.what());
    return kFailed;
  }
  return kDone;
}

}  // namespace qorvane::app
