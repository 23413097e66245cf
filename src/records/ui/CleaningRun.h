#pragma once

// A cleaning run on a thread of its own, so the window stays responsive over a million
// records: its progress arrives as signals on the window's thread, and a cancel stops it
// between two units of work, never inside one.

#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <thread>

#include "records/cleaning/CleaningProgress.h"

namespace qorvane::ui {

class CleaningRun : public QObject, private records::CleaningProgress {
  Q_OBJECT

 public:
  explicit CleaningRun(QObject* parent);
  // Asks a run still going to stop and waits for it.
  ~CleaningRun() override;
  CleaningRun(const CleaningRun&) = delete;
  CleaningRun& operator=(const CleaningRun&) = delete;

  // Runs the work on the run's thread; Finished follows with the error's text, empty when
  // it ran through (or stopped when asked).
  void Start(std::function<void(records::CleaningProgress&)> work);
  bool Running() const { return worker_.joinable(); }
  // Asks the work to stop at its next unit and waits until it has.
  void CancelAndWait();

 signals:
  void Progressed(const QString& text, qint64 done, qint64 total);
  void Finished(const QString& error);

 private:
  void Report(const std::string& text, std::int64_t done, std::int64_t total) override;
  bool CancelRequested() const override { return cancel_.load(); }
  void Join();

  std::atomic<bool> cancel_{false};
  std::thread worker_;
};

}  // namespace qorvane::ui
