#pragma once

// The move dialog "移动引擎": files one engine under another category.

#include <QDialog>

#include "store/CategoryTree.h"
#include "store/Stores.h"

class QLineEdit;
class QTreeWidget;

namespace qorvane::ui {

class MoveEngineDialog : public QDialog {
  Q_OBJECT

 public:
  MoveEngineDialog(const store::Stores& stores, const store::CategoryTree& categories, int engineId,
                   QWidget* parent);

  // The engine was filed under another category.
  bool Moved() const { return moved_; }

 private:
  void ShowSelectedCategory();
  void Confirm();

  const store::Stores& stores_;
  const int engineId_;
  bool moved_ = false;
  QTreeWidget* tree_ = nullptr;
  QLineEdit* edtCategory_ = nullptr;
};

}  // namespace qorvane::ui
