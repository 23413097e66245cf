#pragma once

// The engine editor's page "采集模板设定": one row per record field with its template, the
// selected row's template in a memo to edit and put back, and the two debugging buttons
// "复制" (the templates into other engines) and "全清".

#include <QWidget>
#include <vector>

#include "engines/authoring/EngineDraft.h"

class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace qorvane::ui {

class TemplateListPage : public QWidget {
  Q_OBJECT

 public:
  // debugMode shows "复制" and "全清".
  TemplateListPage(bool debugMode, QWidget* parent);

  void Show(const std::vector<engines::FieldTemplate>& rows);
  const std::vector<engines::FieldTemplate>& Rows() const { return rows_; }

 signals:
  // "复制" was pressed.
  void CopyRequested();

 private:
  void RowChosen();
  void SaveMemo();
  void InsertSplitMark();
  void ClearAll();
  void ShowRow(std::size_t row);
  int ChosenRow() const;

  std::vector<engines::FieldTemplate> rows_;
  QTreeWidget* list_ = nullptr;
  QPlainTextEdit* memo_ = nullptr;
};

}  // namespace qorvane::ui
