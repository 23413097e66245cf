/*
 * Builds the lines of the headless start-up check from AppState and direct counts. It lists the
 * caption and the folder, the engine and category totals from the main store, and the selected
 * start category. It adds the company record count from the company store and every listed setting
 * whose stored value differs from its fallback.
 */
#include "app/StartupReport.h"

#include "store/SettingKeys.h"
#include "store/Settings.h"

namespace qorvane::app {
namespace {

std::int64_t CountRows(const store::Stores& stores, const std::string& sql) {
  const store::Query query = stores.OpenMainQuery(sql);
  // Gives 0 when the query returns no row.
  return query.Eof() ? 0 : query.Int(0);
}

}  // namespace

std::vector<std::string> DescribeStartup(const AppState& state) {
  const auto& stores = state.stores;
  std::vector<std::string> lines;
  lines.push_back(state.caption);
  lines.push_back("AppDir: " + state.appDir);
  lines.push_back("Engines: " + std::to_string(CountRows(stores, "select count(*) from engine")) +
                  " (category engines " +
                  std::to_string(CountRows(stores, "select count(*) from engine where bz=0")) +
                  ", keyword engines " + std::to_string(state.keywordEngines.Count()) + ")");
  lines.push_back("Categories: " + std::to_string(CountRows(stores, "select count(*) from dqb")) +
                  " regions, " + std::to_string(CountRows(stores, "select count(*) from hyb")) +
                  " industries");
  std::string selected = "(none)";
  if (const auto* node = state.categories.StartNode()) {
    selected = node->record.name;
  }
  lines.push_back("Selected category: " + selected + " with " +
                  std::to_string(state.categoryEngines.Count()) + " engines");
  // The company records live in the other store, so this uses OpenCompanyQuery rather than
  // CountRows.
  lines.push_back("Company records: " + std::to_string([&] {
                    const store::Query query =
                        stores.OpenCompanyQuery("select count(*) from cominfo");
                    return query.Eof() ? 0 : query.Int(0);
                  }()));
  lines.emplace_back("Settings that differ from their defaults:");
  bool any = false;
  for (const auto& key : store::kSettingKeys) {
    // A key without a fallback is compared against an empty text, so any non-empty value of it is
    // listed.
    const std::string_view fallback = key.fallback.value_or("");
    const std::string value = store::ReadSetting(stores, key.name, fallback);
    // maxpagecs and secret keys are never listed, whatever their values.
    if (value != fallback && key.name != "maxpagecs" && key.kind != store::SettingKind::Secret) {
      lines.push_back("  " + std::string(key.name) + " = " + value);
      any = true;
    }
  }
  if (!any) {
    // Keeps the heading from standing alone when every key matches its fallback.
    lines.emplace_back("  (none)");
  }
  return lines;
}

}  // namespace qorvane::app
