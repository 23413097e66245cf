/*
 * Reads the engine-selecting options shared by several headless commands into an EngineOptions,
 * and checks a chosen category against the main store. Each command's option loop calls
 * TakeEngineOption once per argument and stops as soon as it sets error.
 */
#include "app/EngineOptions.h"

#include <limits>

#include "base/Strings.h"

namespace qorvane::app {
namespace {

// Narrows the 64-bit parse to int, so a value outside the int range is refused just like text that
// is not a number.
std::optional<int> ParseId(const std::string& text) {
  const auto value = text::ParseInteger(text);
  if (!value || *value < std::numeric_limits<int>::min() ||
      *value > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(*value);
}

}  // namespace

bool TakeEngineOption(const std::vector<std::string>& args, std::size_t& i, EngineOptions& options,
                      std::string& error) {
  const std::string& arg = args[i];
  const bool hasValue = i + 1 < args.size();
  if (arg == "--category" || arg == "--engine") {
    // A missing value and a non-number both give the error, and i is then left where it was.
    const std::optional<int> id = hasValue ? ParseId(args[i + 1]) : std::nullopt;
    if (!id) {
      error = arg + " needs a number";
      return true;
    }
    (arg == "--category" ? options.categoryId : options.engineId) = id;
    ++i;
    return true;
  }
  if (arg == "--kind") {
    if (!hasValue || (args[i + 1] != "region" && args[i + 1] != "industry")) {
      error = "--kind is region or industry";
      return true;
    }
    options.kindGiven = true;
    options.industry = args[i + 1] == "industry";
    ++i;
    return true;
  }
  if (arg == "--keyword-engines") {
    options.keywordEngines = true;
    return true;
  }
  return false;
}

bool CategoryExists(const store::Stores& stores, const EngineOptions& options) {
  // Looks in hyb when --kind industry was given and in dqb otherwise. An absent id or id 0 gives
  // false before any query runs.
  const std::string table = options.industry ? "hyb" : "dqb";
  return options.categoryId && *options.categoryId != 0 &&
         !stores.OpenMainQuery("select id from " + table + " where id=?", {*options.categoryId})
              .Eof();
}

}  // namespace qorvane::app
