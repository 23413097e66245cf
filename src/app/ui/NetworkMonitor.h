#pragma once

// The network display's checker: every six seconds a probe of the installation's probe
// address on a thread of its own, its result brought back to the window's thread, where the
// rules decide what the status bar shows. Other windows ask IsOnline (the mail dialog before
// it sends).

#include <QObject>
#include <QTimer>
#include <atomic>
#include <thread>

#include "app/AppState.h"
#include "app/NetworkStatus.h"

namespace qorvane::ui {

class NetworkMonitor : public QObject {
  Q_OBJECT

 public:
  // Reads the probe addresses and the proxy from the state at every probe.
  NetworkMonitor(const app::AppState& state, QObject* parent);
  // Stops a running probe and waits for its thread.
  ~NetworkMonitor() override;

  // The first probe and the timer; nothing when the installation names no probe address.
  void Start();
  // The timer's tick: a probe of the primary address, unless one is under way.
  void CheckNow();

  // The display: online until three probes in a row failed.
  bool IsOnline() const { return status_.Online(); }
  bool Busy() const { return busy_; }
  bool Running() const { return timer_.isActive(); }

 signals:
  void DisplayChanged(bool online);
  void ConnectionLost();
  // A probe finished and its result was applied.
  void ProbeDone();

 private:
  void Probe(app::ProbeTarget target);
  void ProbeFinished(bool connected, app::ProbeTarget target);

  const app::AppState& state_;
  app::NetworkStatus status_;
  QTimer timer_;
  std::atomic<bool> stop_{false};
  bool busy_ = false;
  std::thread worker_;
};

}  // namespace qorvane::ui
