#pragma once

// The move dialog "移动引擎": picks the category an engine is to be filed under.

#include <QDialog>

#include "store/CategoryTree.h"

class QLineEdit;
class QTreeWidget;

namespace qorvane::ui {

class MoveEngineDialog : public QDialog {
  Q_OBJECT

 public:
  // Opens on the engine's own category (on nothing when it is null).
  MoveEngineDialog(const store::CategoryTree& categories, const store::CategoryNode* engineCategory,
                   QWidget* parent);

  // The chosen category, after OK.
  const store::CategoryRecord& Target() const { return target_; }

 private:
  void ShowSelectedCategory();
  void Confirm();

  store::CategoryRecord target_;
  QTreeWidget* tree_ = nullptr;
  QLineEdit* categoryEdit_ = nullptr;
};

}  // namespace qorvane::ui
