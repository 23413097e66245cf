/*
 * Lists the pages searches gave up on. The arguments are parsed first, then the stores are opened
 * read-only. PrintFailures prints one tab-joined line per failed page, followed by a count line.
 * Store errors thrown while printing become status 1.
 */
#include "app/FailuresCommand.h"

#include <climits>
#include <cstdio>
#include <optional>

#include "app/AppDir.h"
#include "app/ExitCodes.h"
#include "app/RecordLines.h"
#include "base/Strings.h"
#include "store/Stores.h"

namespace qorvane::app {
namespace {

struct FailuresArgs {
  std::optional<int> engineId;
};

std::optional<FailuresArgs> ParseFailuresArgs(const std::vector<std::string>& args,
                                              std::string& error) {
  FailuresArgs parsed;
  // Arguments start after the command name, and the only one accepted is --engine with its value.
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] != "--engine") {
      error = "unknown argument " + args[i] + "; usage: qorvane-cli failures [--engine <id>]";
      return std::nullopt;
    }
    // A second --engine is refused rather than overriding the first.
    if (i + 1 >= args.size() || parsed.engineId) {
      error = "give --engine once, with an engine id";
      return std::nullopt;
    }
    const std::optional<std::int64_t> id = text::ParseInteger(args[++i]);
    // Ids outside the int range are refused, since the engine id is carried on as an int.
    if (!id || *id < INT_MIN || *id > INT_MAX) {
      error = "not an engine id: " + args[i];
      return std::nullopt;
    }
    parsed.engineId = static_cast<int>(*id);
  }
  return parsed;
}

int PrintFailures(const store::Stores& stores, const FailuresArgs& args) {
  // An unknown engine id fails with status 1 rather than printing an empty list.
  if (args.engineId &&
      stores.OpenMainQuery("select id from engine where id=?", {*args.engineId}).Eof()) {
    std::fprintf(stderr, "qorvane-cli failures: no engine %d\n", *args.engineId);
    return kFailed;
  }
  // A store this version has not started yet lacks the table, and so any failed page.
  const std::vector<store::FailedPage> pages =
      stores.TableExists(store::StoreId::Company, "failedpage")
          ? store::ListFailedPages(stores, args.engineId)
          : std::vector<store::FailedPage>{};
  for (const store::FailedPage& page : pages) {
    std::printf("%s\n", FailedPageLine(page).c_str());
  }
  // The summary is kNoFailedPages when nothing failed, and otherwise the FailedPagesText of the
  // count.
  std::printf("%s\n", pages.empty()
                          ? store::kNoFailedPages
                          : store::FailedPagesText(static_cast<int>(pages.size())).c_str());
  return kDone;
}

}  // namespace

bool IsFailuresCommand(const std::string& command) {
  return command == "failures";
}

std::string FailedPageLine(const store::FailedPage& page) {
  const bool list = page.kind == store::FailedPageKind::List;
  // Joins six fields with tabs. Status 503 gives "HTTP 503", while status 0 gives the stored error
  // text instead.
  return TsvLine({{RecordValue::Kind::Number, std::to_string(page.engineId)},
                  {RecordValue::Kind::Text, list ? "列表页面" : "公司页面"},
                  {RecordValue::Kind::Number, std::to_string(page.tries)},
                  {RecordValue::Kind::Text,
                   page.status != 0 ? "HTTP " + std::to_string(page.status) : page.error},
                  {RecordValue::Kind::Text, page.failedAt},
                  {RecordValue::Kind::Text, page.address}});
}

int RunFailuresCommand(const std::vector<std::string>& args) {
  std::string error;
  const std::optional<FailuresArgs> parsed = ParseFailuresArgs(args, error);
  if (!parsed) {
    std::fprintf(stderr, "qorvane-cli failures: %s\n", error.c_str());
    return kWrongArguments;
  }
  const std::string appDir = CurrentAppDir();
  store::Stores stores;
  if (!stores.ConnectStores(appDir, store::OpenMode::ExistingReadOnly)) {
    std::fprintf(stderr, "qorvane-cli failures: cannot open the stores in %s\n", appDir.c_str());
    return kFailed;
  }
  // Only StoreError is caught here; other exceptions leave the function.
  try {
    return PrintFailures(stores, *parsed);
  } catch (const store::StoreError& e) {
    std::fprintf(stderr, "qorvane-cli failures: %s\n", e.what());
    return kFailed;
  }
}

}  // namespace qorvane::app
