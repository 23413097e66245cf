#pragma once

// The version and engine-data check of the running program: once per start, a while after
// the window opened, on a thread of its own so the window never waits for the update server.
// Its texts come back to the window's thread as queued calls; the engine rows it downloads
// are written on the owner thread, which owns the stores.

#include <QObject>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "app/AppState.h"
#include "base/Clock.h"
#include "base/OwnerThread.h"
#include "engines/update/OnlineUpdate.h"

namespace qorvane::ui {

class UpdateCheck : public QObject, private engines::UpdateEvents {
  Q_OBJECT

 public:
  static constexpr std::chrono::seconds kDelay{30};

  // What the check reports, each called on the window's thread.
  struct Reports {
    std::function<void(const std::string&)> status;
    // A notification; withLink for the new version's, whose link shows its new features.
    std::function<void(const std::string& text, bool withLink)> notify;
    std::function<void(const std::string&)> log;
    // Engines were written into the engine store.
    std::function<void()> enginesUpdated;
  };

  UpdateCheck(app::AppState& state, OwnerThread& owner, const Clock& clock, Reports reports,
              QObject* parent);
  // Stops a running check at its next wait and joins it.
  ~UpdateCheck() override;

  // Runs the check once, after the delay; a later call before it ran sets a new delay.
  void StartAfter(std::chrono::milliseconds delay);
  bool Finished() const { return finished_; }

 signals:
  void CheckFinished();

 private:
  void Run();
  void Status(const std::string& text) override;
  void Notify(const std::string& text) override;
  void Log(const std::string& text) override;
  // Calls the report with the text later on the window's thread.
  void Post(const std::function<void(const std::string&)>& report, const std::string& text);

  app::AppState& state_;
  OwnerThread& owner_;
  const Clock& clock_;
  Reports reports_;
  QTimer* timer_;
  std::atomic<bool> stop_{false};
  bool started_ = false;
  bool finished_ = false;
  std::thread worker_;
};

}  // namespace qorvane::ui
