#pragma once

// One slow step of a window (a page fetch and what is worked out from it) on a thread of its
// own, so the window stays responsive and can be told to stop. The work returns what the
// window should do with its result; that runs on the window's thread unless the job was
// cancelled first.

#include <QObject>
#include <atomic>
#include <functional>
#include <thread>

namespace qorvane::ui {

class OffThreadJob : public QObject {
  Q_OBJECT

 public:
  // What the work leaves for the window's thread.
  using Apply = std::function<void()>;
  // The work is handed the flag that asks it to stop (for the fetch options).
  using Work = std::function<Apply(const std::atomic<bool>* stop)>;

  explicit OffThreadJob(QObject* parent);
  // Cancels a job still going and waits for its thread.
  ~OffThreadJob() override;
  OffThreadJob(const OffThreadJob&) = delete;
  OffThreadJob& operator=(const OffThreadJob&) = delete;

  // Starts the work, cancelling one still going; Finished follows unless it is cancelled.
  void Start(Work work);
  // Stops the work within a fraction of a second and drops its result.
  void Cancel();
  bool Running() const { return running_; }

 signals:
  // After the result was applied; not after a cancel.
  void Finished();
  // Running() changed.
  void RunningChanged(bool running);

 private:
  void TakeResult(quint64 job, const Apply& apply);
  void Join();
  void SetRunning(bool running);

  std::atomic<bool> stop_{false};
  quint64 current_ = 0;  // the number of the job whose result is awaited
  bool running_ = false;
  std::thread worker_;
};

}  // namespace qorvane::ui
