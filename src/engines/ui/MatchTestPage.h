#pragma once

// The engine editor's page "匹配测试": the address of a page to try the field templates on,
// every row's template with its result, the chosen row's result in full, and the fetched
// page with that row's matches highlighted and its captures listed.

#include <QString>
#include <QWidget>
#include <string>
#include <vector>

#include "engines/authoring/EngineDraft.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace qorvane::ui {

class MatchDetailsPanel;

class MatchTestPage : public QWidget {
  Q_OBJECT

 public:
  explicit MatchTestPage(QWidget* parent);

  // The templates to test, results cleared.
  void ShowTemplates(const std::vector<engines::FieldTemplate>& rows);
  // What a test found on the page: one result per row.
  void ShowResults(const std::string& page, const std::vector<std::string>& results);

  QString Address() const;
  QLineEdit* AddressBox() const { return address_; }
  void SetTestEnabled(bool enabled);

 signals:
  // "测试(&T)" was pressed.
  void TestRequested();

 private:
  void RowChosen();

  std::vector<engines::FieldTemplate> rows_;
  std::string page_;
  QLineEdit* address_ = nullptr;
  QPushButton* test_ = nullptr;
  QTreeWidget* list_ = nullptr;
  QPlainTextEdit* result_ = nullptr;
  QPlainTextEdit* pageText_ = nullptr;
  MatchDetailsPanel* details_ = nullptr;
};

}  // namespace qorvane::ui
