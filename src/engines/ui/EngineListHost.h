#pragma once

// What the engine-file commands need from the window that shows the category tree and the
// engine lists.

#include <QString>

#include "store/CategoryTree.h"
#include "store/Engine.h"

class QWidget;

namespace qorvane::ui {

class EngineListHost {
 public:
  virtual ~EngineListHost() = default;

  // The owner of the commands' file dialogs and message boxes.
  virtual QWidget* DialogParent() = 0;
  // The selected node of the category tree, or null.
  virtual const store::CategoryNode* SelectedCategoryNode() = 0;
  // The selected engine of the active engine list, or null.
  virtual const store::Engine* SelectedEngine() = 0;
  // The keyword page, not the category page, holds the active engine list.
  virtual bool KeywordPageActive() = 0;
  virtual bool IsSearching() const = 0;
  // Shows the stored engine as a new row of the active engine list.
  virtual void AppendEngineRow(int id) = 0;
  // The engine copy slot now holds another engine.
  virtual void CopySlotChanged() = 0;
  // Puts a line into the debug log.
  virtual void Log(const QString& line) = 0;
};

}  // namespace qorvane::ui
