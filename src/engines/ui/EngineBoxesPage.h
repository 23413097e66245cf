#pragma once

// The engine editor's page "引擎": the engine's kind, name, encoding, note, addresses, list
// template, page numbers, Referer switch and cookie, filled from a draft and read back into
// one.

#include <QString>
#include <QWidget>

#include "engines/authoring/DraftProblem.h"
#include "engines/authoring/EngineDraft.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QCheckBox;
class QRadioButton;
class QToolButton;

namespace qorvane::ui {

class EngineBoxesPage : public QWidget {
  Q_OBJECT

 public:
  explicit EngineBoxesPage(QWidget* parent);

  // Fills every box; an engine being edited keeps its kind.
  void Show(const engines::EngineDraft& draft);
  // Puts the boxes' texts into the draft.
  void WriteTo(engines::EngineDraft& draft) const;

  QString Addresses() const;
  void SetAddresses(const QString& addresses);
  void SetPageCount(const QString& pageCount);
  QWidget* Box(engines::EditorBox box) const;
  // The cookie box, shown.
  void SetCookie(const QString& cookie);
  // Shows the cookie box and puts the cursor in it.
  void OpenCookieBox();

 signals:
  // The speed button "批量设置" beside the list-page address was pressed.
  void BatchRequested();

 private:
  void ShowKindBoxes();

  QRadioButton* categoryKind_ = nullptr;
  QRadioButton* keywordKind_ = nullptr;
  QLineEdit* name_ = nullptr;
  QComboBox* encoding_ = nullptr;
  QLineEdit* note_ = nullptr;
  QLineEdit* categoryPage_ = nullptr;
  QLineEdit* listAddress_ = nullptr;
  QToolButton* batch_ = nullptr;
  QLineEdit* listTemplate_ = nullptr;
  QLabel* pageCountLabel_ = nullptr;
  QLineEdit* pageCount_ = nullptr;
  QLabel* pageParameterLabel_ = nullptr;
  QLineEdit* pageParameter_ = nullptr;
  QLineEdit* startPage_ = nullptr;
  QCheckBox* referer_ = nullptr;
  QLabel* cookieLabel_ = nullptr;
  QLineEdit* cookie_ = nullptr;
};

}  // namespace qorvane::ui
