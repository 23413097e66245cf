#pragma once

// The category dialog "分类": creates a category under a parent, or renames one.

#include <QDialog>
#include <string>

#include "store/Stores.h"

class QLineEdit;

namespace qorvane::ui {

class CategoryDialog : public QDialog {
  Q_OBJECT

 public:
  // Creation mode: a new category under parentId in table; parentCaption is shown when the
  // parent is one of the tree's special roots (it has no row).
  CategoryDialog(const store::Stores& stores, std::string table, int parentId,
                 const QString& parentCaption, QWidget* parent);
  // Edit mode: renames the category id.
  CategoryDialog(const store::Stores& stores, std::string table, int parentId, int id,
                 QWidget* parent);

  int CategoryId() const { return id_; }
  std::string CategoryName() const;

 private:
  void Build(const QString& parentCaption, const QString& name);
  void Confirm();

  const store::Stores& stores_;
  const std::string table_;
  const int parentId_;
  int id_ = 0;
  const bool editing_;
  QLineEdit* parentEdit_ = nullptr;
  QLineEdit* nameEdit_ = nullptr;
};

}  // namespace qorvane::ui
