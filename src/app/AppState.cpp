/*
 * Applies a tree selection: the keyword root just switches page; any other node fills a region or
 * industry selection with the settings' task engines and reloads the category engine list.
 */
#include "app/AppState.h"

namespace qorvane::app {

void SelectCategory(AppState& state, const store::CategoryRecord& node) {
  if (node.CategoryKind == store::kKindKeywordRoot) {
    state.currentPage = EnginePage::Keyword;
    return;
  }
  state.currentPage = EnginePage::Category;
  store::EngineSelection selection;
  if (node.CategoryKind == store::kKindIndustry) {
    selection.industryId = node.id;
  } else {
    selection.regionId = node.id;
  }
  selection.taskEngineIds = state.settings.taskEngineIds;
  state.categoryEngines.Load(state.stores, selection, state.config.engineFieldKey, true);
}

}  // namespace qorvane::app
