#pragma once

// The engine-file and engine-clipboard commands of the main window: export one engine or the
// category list to a "*.cpt" file, import a file into the selected category, copy an engine
// and paste it into the selected category.

#include <string>

#include "engines/ui/EngineListHost.h"
#include "store/EngineList.h"
#include "store/Stores.h"

namespace qorvane::ui {

class EngineFileActions {
 public:
  // Everything given must outlive the commands; copySlot is the id of the copied engine
  // (negative when none), shared with the window that enables the paste command.
  EngineFileActions(EngineListHost& host, const store::Stores& stores,
                    const store::EngineList& categoryEngines, int& copySlot,
                    const std::string& engineFieldKey);

  void CopyEngine();
  void PasteEngine();
  void ImportEngines();
  void ExportEngine();
  void ExportCategory();

 private:
  EngineListHost& host_;
  const store::Stores& stores_;
  const store::EngineList& categoryEngines_;
  int& copySlot_;
  const std::string& engineFieldKey_;
};

}  // namespace qorvane::ui
