#pragma once

// The settings dialog "选项": the search settings, the proxy, the weekly schedule with its
// engines, the after-search action and the start with the desktop. It checks what was typed
// and hands back the form; the main window saves it.

#include <QDialog>
#include <array>
#include <functional>

#include "app/SettingsForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QTimeEdit;
class QTreeWidget;

namespace qorvane::ui {

class SettingsDialog : public QDialog {
  Q_OBJECT

 public:
  // isSearching tells at confirmation whether a search runs, which refuses the save.
  SettingsDialog(const app::SettingsForm& form, const store::Stores& stores,
                 std::function<bool()> isSearching, QWidget* parent);

  // The confirmed values.
  const app::SettingsForm& Form() const { return form_; }

 private:
  QWidget* BuildSearchGroup();
  QWidget* BuildProxyGroup();
  QWidget* BuildScheduleGroup();
  QWidget* BuildSystemGroup();
  void Show(const app::SettingsForm& form);
  app::SettingsForm FormOfControls() const;
  void Confirm();
  void FillEngines();
  void AddEngines();
  void DeleteEngine();
  void ClearEngines();

  const store::Stores& stores_;
  std::function<bool()> isSearching_;
  app::SettingsForm form_;
  std::string engineIds_;  // the working copy of TeskEngineId

  QSpinBox* maxThread_ = nullptr;
  QSpinBox* maxSearch_ = nullptr;
  QSpinBox* timeOut_ = nullptr;
  QComboBox* autoSave_ = nullptr;
  QSpinBox* pageSize_ = nullptr;
  QCheckBox* pauseOn_ = nullptr;
  QSpinBox* pauseRecords_ = nullptr;
  QSpinBox* pauseSeconds_ = nullptr;
  QSpinBox* hostConnections_ = nullptr;
  QSpinBox* hostPause_ = nullptr;
  QCheckBox* proxyOn_ = nullptr;
  QLineEdit* proxyAddress_ = nullptr;
  QLineEdit* proxyPort_ = nullptr;
  QCheckBox* autoStart_ = nullptr;
  QCheckBox* afterSearchOn_ = nullptr;
  QComboBox* afterSearchAction_ = nullptr;
  QCheckBox* scheduleOn_ = nullptr;
  QTimeEdit* startTime_ = nullptr;
  QCheckBox* endOn_ = nullptr;
  QTimeEdit* endTime_ = nullptr;
  std::array<QCheckBox*, 7> weekDays_{};
  QTreeWidget* engines_ = nullptr;
};

}  // namespace qorvane::ui
