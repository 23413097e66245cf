/*
 * Runs start-up in a fixed order. It loads the install config, checks for a pending data
 * conversion and opens the stores. Then come InitializeMainWindow's settings and schema steps, and
 * only after them are the keyword engine list, category tree and region box loaded. A hand-over is
 * returned to the caller, which shows the notice and then calls StartConversion.
 */
#include "app/Startup.h"

#include <filesystem>

#include "store/CategoryCommands.h"
#include "store/FreshStoreParity.h"
#include "store/RecordTally.h"
#include "store/SchemaUpgrade.h"
#include "store/Settings.h"

namespace qorvane::app {

StartupResult RunStartup(AppState& state) {
  state.debugMode = false;
  state.config = store::LoadInstallConfig(state.appDir);
  // Checked before ConnectStores, so a pending conversion never opens the stores. appDir is joined
  // by plain concatenation, so it must end with a separator.
  if (std::filesystem::exists(state.appDir + kOldDataFile)) {
    return {StartupOutcome::HandedOverToConversion, kConversionNotice,
            state.appDir + state.config.dataUpdateProgram};
  }
  if (!state.stores.ConnectStores(state.appDir)) {
    return {StartupOutcome::StoreFailure, kStoreFailure, {}};
  }
  InitializeMainWindow(state);
  store::EngineSelection keywordSelection;
  keywordSelection.keywordList = true;
  state.keywordEngines.Load(state.stores, keywordSelection, state.config.engineFieldKey, true);
  state.categories.Build(state.stores);
  state.regionBox = store::RegionBoxItems(state.stores);
  // With no start node nothing is selected, and the category page is still set.
  if (const store::CategoryNode* start = state.categories.StartNode()) {
    SelectCategory(state, start->record);
  }
  state.currentPage = EnginePage::Category;
  // The default result: Ready with an empty message.
  return {};
}

void StartConversion(const StartupResult& result, ProgramLauncher& launcher) {
  if (result.outcome == StartupOutcome::HandedOverToConversion) {
    // Start's result is dropped, as the notice already tells the person what to do.
    launcher.Start(result.conversionProgram);
  }
}

void InitializeMainWindow(AppState& state) {
  state.builtInTexts = DecipherBuiltInTexts(state.config);
  // Settings are loaded before the schema and table steps below.
  state.settings = store::LoadAppSettings(state.stores);
  store::UpgradeSchema(state.stores);
  store::AddEngineStoreColumns(state.stores);
  store::AddCompanyStoreColumns(state.stores);
  store::AddRecordIdentityIndex(state.stores);
  store::AddListingIndexes(state.stores);
  store::AddRecordTally(state.stores);
  store::AddExtraFieldCaptions(state.stores);
  store::AddEngineCheckTable(state.stores);
  store::AddMailMergeTables(state.stores);
  store::AddFailedPageTable(state.stores);
  // After the upgrade: the shipped SoftVer row would otherwise skip its steps.
  store::AddMissingSettings(state.stores);
  store::KeepCompanyStorePrivate(state.appDir);
  state.engineCopySlot = -1;
  state.caption = MainWindowCaption(state.builtInTexts);
}

void RunShutdown(const AppState& state) {
  // Only lastKey is written at shut-down.
  store::WriteSetting(state.stores, "lastKey", state.settings.lastKey);
}

}  // namespace qorvane::app
