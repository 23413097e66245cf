#pragma once

// The engine picker "任务列表": every engine with a check box; returns the ids of the
// checked engines joined by commas.

#include <QDialog>
#include <vector>

#include "store/EngineCatalogue.h"

class QTreeWidget;

namespace qorvane::ui {

class EnginePickerDialog : public QDialog {
  Q_OBJECT

 public:
  EnginePickerDialog(const store::Stores& stores, QWidget* parent);

  // The comma-joined ids after OK; empty after cancel.
  const QString& SelectedIds() const { return selectedIds_; }

 private:
  void Confirm();

  std::vector<store::PickerRow> rows_;
  QTreeWidget* list_ = nullptr;
  QString selectedIds_;
};

}  // namespace qorvane::ui
