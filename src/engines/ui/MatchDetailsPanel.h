#pragma once

// Where a template test matched: the tested text's matches highlighted in its editor (whole
// matches and, darker, their first groups), and a list of every tried alternative with its
// matches, positions and captures, saying which alternative gave the result. Choosing a match
// in the list selects it in the editor.

#include <QWidget>
#include <string_view>

#include "engines/authoring/TemplateTest.h"

class QLabel;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace qorvane::ui {

class MatchDetailsPanel : public QWidget {
  Q_OBJECT

 public:
  // editor shows the tested texts; it must outlive the panel.
  MatchDetailsPanel(QPlainTextEdit& editor, QWidget* parent);

  // The result of testing the text the editor shows now.
  void Show(const engines::TemplateTestResult& result, std::string_view text);

 private:
  void SelectInEditor(QTreeWidgetItem* item);

  QPlainTextEdit& editor_;
  QLabel* winner_ = nullptr;
  QTreeWidget* matches_ = nullptr;
};

}  // namespace qorvane::ui
