#pragma once

// The template wizard's run on a thread of its own, fetches included, so its window stays
// responsive and its log fills as the run goes: each log line and the end of the run arrive
// as signals on the window's thread. The address of the next list page, when the run needs
// one, is asked on the window's thread too.

#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "engines/wizard/WizardRun.h"
#include "harvest/fetch/FetchOptions.h"

namespace qorvane::ui {

class WizardRunner : public QObject {
  Q_OBJECT

 public:
  // askNextPage runs on the window's thread; empty text when the user cancels.
  WizardRunner(std::function<std::string()> askNextPage, QObject* parent);
  // Stops a run still going and waits for its thread.
  ~WizardRunner() override;
  WizardRunner(const WizardRunner&) = delete;
  WizardRunner& operator=(const WizardRunner&) = delete;

  // Starts a run from what the wizard holds; does nothing while one runs.
  void Start(const std::string& address, engines::WizardSettings settings,
             harvest::FetchOptions options, engines::WizardResults held);
  bool Running() const { return worker_.joinable(); }
  // Stops a run still going, waits for it and drops what it would have delivered.
  void Stop();

 signals:
  void LogLine(const QString& line);
  // The run has ended; results holds what the wizard holds now.
  void Finished(const engines::WizardResults& results);

 private:
  std::string AskOnWindowThread();
  void Join();

  std::function<std::string()> askNextPage_;
  std::atomic<bool> stop_{false};
  std::thread worker_;
};

}  // namespace qorvane::ui
