#pragma once

// "添加引擎向导": derives a new engine's list template, list-page address pattern and field
// templates from the address of one list page. "浏览" starts a run off the window's thread,
// its log filling as it goes; "确定(&C)" closes the window accepted, and the engine editor
// that opened it takes Choice() into its boxes. Closed any other way it gives nothing.

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "engines/wizard/WizardRun.h"
#include "harvest/fetch/FetchOptions.h"
#include "store/Stores.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace qorvane::ui {

class WizardRunner;

// What the wizard hands to the engine editor.
struct WizardChoice {
  std::string listTemplate;
  std::string pagePattern;
  std::vector<std::string> fieldTemplates;  // one per field caption row, in row order
  std::optional<int> bm;                    // the engine's encoding, when a page was read
};

class WizardDialog : public QDialog {
  Q_OBJECT

 public:
  // The word lists and field rows are read from the stores now; pages are fetched with the
  // options.
  WizardDialog(const store::Stores& stores, harvest::FetchOptions options, QWidget* parent);

  // What the wizard holds: the results of its runs, empty where none got that far.
  WizardChoice Choice() const;

  void done(int result) override;

 private:
  void Browse();
  void Log(const QString& line);
  void RunEnded(const engines::WizardResults& results);

  engines::WizardSettings settings_;
  harvest::FetchOptions options_;
  engines::WizardResults held_;
  WizardRunner* runner_ = nullptr;

  QLineEdit* address_ = nullptr;
  QPushButton* browse_ = nullptr;
  QPlainTextEdit* log_ = nullptr;
  QCheckBox* debugMode_ = nullptr;
  QCheckBox* refererSupport_ = nullptr;
  QProgressBar* progress_ = nullptr;
};

}  // namespace qorvane::ui
