#pragma once

// The template copy dialog "复制": engines found by the beginning of their name, checked in a
// list, receive the field templates of the engine being edited. It stays open after each
// copy, so several queries can be served in turn.

#include <QDialog>
#include <string>
#include <vector>

#include "engines/TemplateCopy.h"
#include "store/Stores.h"

class QLineEdit;
class QListWidget;

namespace qorvane::ui {

class TemplateCopyDialog : public QDialog {
  Q_OBJECT

 public:
  // keyword: the name of the engine being edited; templates: its field template rows.
  TemplateCopyDialog(const store::Stores& stores, std::string engineFieldKey,
                     const QString& keyword, std::vector<engines::FieldTemplateRow> templates,
                     QWidget* parent);

 private:
  void Query();
  void CheckAll(bool checked);
  void Confirm();

  const store::Stores& stores_;
  std::string engineFieldKey_;
  std::vector<engines::FieldTemplateRow> templates_;
  engines::TemplateCopy copy_;
  QLineEdit* keyword_ = nullptr;
  QListWidget* engines_ = nullptr;
};

}  // namespace qorvane::ui
