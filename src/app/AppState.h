#pragma once

// Everything the main window owns for the whole run, without any window: the stores, the
// settings in memory, the engine lists and the category tree. The desktop window and the
// headless programs each hold one.

#include <atomic>
#include <string>
#include <vector>

#include "app/BuiltInTexts.h"
#include "base/ProductTitle.h"
#include "store/AppSettings.h"
#include "store/CategoryTree.h"
#include "store/EngineList.h"
#include "store/InstallConfig.h"
#include "store/Stores.h"

namespace qorvane::app {

enum class EnginePage { Category = 0, Keyword = 1 };

struct AppState {
  std::string appDir;
  store::InstallConfig config;
  store::Stores stores;
  store::AppSettings settings;
  BuiltInTexts builtInTexts;
  // Read by the threads of a running search, switched by the window.
  std::atomic<bool> debugMode{false};
  int engineCopySlot = -1;
  std::string caption;
  store::EngineList categoryEngines{false};  // lsvYX
  store::EngineList keywordEngines{true};    // lsvYX2
  store::CategoryTree categories;            // trvSort
  std::vector<std::string> regionBox;        // cblDq
  EnginePage currentPage = EnginePage::Category;

  // The engine list the engine commands act on.
  store::EngineList& CurrentEngineList() {
    return currentPage == EnginePage::Keyword ? keywordEngines : categoryEngines;
  }
};

// The tree change handler without the window: the keyword root switches to the keyword
// page; every other node switches to the category page and fills its engine list.
void SelectCategory(AppState& state, const store::CategoryRecord& node);

}  // namespace qorvane::app
