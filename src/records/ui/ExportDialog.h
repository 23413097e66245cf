#pragma once

// The export dialog "导出数据": which records (engines, category, chosen engines, or the query
// the window shows), which of them in time, which fields, into which file. The file's
// extension chooses the format; the export runs off the window's thread with its progress,
// and the dialog stays open for the next one.

#include <QDialog>
#include <cstdint>
#include <optional>
#include <string>

#include "records/RecordSource.h"
#include "records/export/ExportSelection.h"
#include "store/Stores.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace qorvane::ui {

class CleaningRun;

// What the main window hands the dialog.
struct ExportPresets {
  std::int64_t engineId = 0;  // the engine selected in the engine list shown; 0 for none
  records::CategoryPreset category{};
  // The query the window lists, when its query tab shows one; the dialog then exports it.
  std::optional<records::RecordQuery> query{};
  std::string today;  // "YYYY-MM-DD"
};

class ExportDialog : public QDialog {
  Q_OBJECT

 public:
  ExportDialog(const store::Stores& stores, ExportPresets presets, QWidget* parent);
  ~ExportDialog() override;

  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Browse();
  void ChooseFields();
  void ChooseEngines();
  void Confirm();
  // The records the dialog's choices select; nullopt after telling the person what is wrong.
  std::optional<records::ExportSelection> Selection();
  void RunEnded(const QString& error);

  const store::Stores& stores_;
  const ExportPresets presets_;
  QLineEdit* file_ = nullptr;
  QComboBox* fields_ = nullptr;
  QGroupBox* engineGroup_ = nullptr;
  QRadioButton* allEngines_ = nullptr;
  QRadioButton* category_ = nullptr;
  QRadioButton* currentEngine_ = nullptr;
  QRadioButton* chosenEngines_ = nullptr;
  QLineEdit* chosenIds_ = nullptr;
  QPushButton* chooseEngines_ = nullptr;
  QGroupBox* timeGroup_ = nullptr;
  QRadioButton* neverExported_ = nullptr;
  QRadioButton* loadedToday_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QPushButton* ok_ = nullptr;
  CleaningRun* run_ = nullptr;
  bool running_ = false;
};

}  // namespace qorvane::ui
