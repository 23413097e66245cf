#pragma once

// The window "检查引擎": runs an engine's health check on a thread of its own (hourglass
// cursor, "停止" cancels it) and shows the report: the list pages with their company links,
// the page count, and per field the sampled company pages with a value beside the last check,
// the fields that dropped marked.

#include <QDialog>
#include <atomic>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "base/Clock.h"
#include "base/ui/WaitCursor.h"
#include "engines/authoring/EngineCheckReport.h"
#include "engines/authoring/EngineHealthCheck.h"
#include "harvest/fetch/FetchOptions.h"
#include "store/Stores.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace qorvane::ui {

class EngineCheckDialog : public QDialog {
  Q_OBJECT

 public:
  // Starts the check at once; the stores and the clock must outlive the dialog.
  EngineCheckDialog(QWidget* parent, const store::Stores& stores, engines::EngineCheckPlan plan,
                    const engines::CheckLimits& limits, harvest::FetchOptions fetching,
                    const Clock& clock);
  // Stops a check still going and waits for its thread.
  ~EngineCheckDialog() override;
  EngineCheckDialog(const EngineCheckDialog&) = delete;
  EngineCheckDialog& operator=(const EngineCheckDialog&) = delete;

  // Checks the engine in a modal dialog; a warning instead when the engine is gone.
  static void CheckEngine(QWidget* parent, const store::Stores& stores, int engineId,
                          std::string_view engineFieldKey, const engines::CheckKeys& keys,
                          harvest::FetchOptions fetching, const Clock& clock);

  void reject() override;

 signals:
  // The report is shown (or the stopped check noted).
  void CheckEnded();

 private:
  void BuildWidgets();
  void Stop();
  // On the window's thread, once the worker is done with it.
  void TakeResult(engines::EngineCheckResult result);
  void ShowReport(const engines::EngineCheckReport& report);
  void Join();

  const store::Stores& stores_;
  const engines::EngineCheckPlan plan_;
  const Clock& clock_;
  std::atomic<bool> stop_{false};
  std::optional<WaitCursor> busy_;
  std::thread worker_;

  QLabel* status_ = nullptr;
  QPlainTextEdit* pages_ = nullptr;
  QTableWidget* fields_ = nullptr;
  QLabel* dropped_ = nullptr;
  QPushButton* stopButton_ = nullptr;
};

}  // namespace qorvane::ui
