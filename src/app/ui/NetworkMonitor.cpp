/*
 * Checks the network off the window's thread: the timer calls CheckNow, which skips while busy_ is
 * set, and Probe joins the previous thread and starts a new one that queues ProbeFinished back
 * onto this object's thread. ProbeFinished clears busy_ and hands the result to status_, whose
 * reaction can ask for a fallback probe, a display change or a lost-connection notice. The probe
 * options carry a pointer to stop_, which the destructor sets before it joins the last thread.
 */
#include "app/ui/NetworkMonitor.h"

#include "app/NetworkProbe.h"
#include "harvest/address/UrlParts.h"

namespace qorvane::ui {

NetworkMonitor::NetworkMonitor(const app::AppState& state, QObject* parent)
    : QObject(parent), state_(state) {
  // A child, so the window finds its timers by name.
  timer_.setParent(this);
  timer_.setObjectName(QStringLiteral("timChkOnline"));
  timer_.setInterval(app::kProbeInterval);
  connect(&timer_, &QTimer::timeout, this, &NetworkMonitor::CheckNow);
}

NetworkMonitor::~NetworkMonitor() {
  stop_ = true;
  if (worker_.joinable()) {
    worker_.join();
  }
}

void NetworkMonitor::Start() {
  // With no probe address neither a probe nor the timer runs, so IsOnline keeps status_'s first
  // answer.
  if (!harvest::NamesServer(state_.config.probeAddress)) {
    return;
  }
  Probe(app::ProbeTarget::Primary);
  timer_.start();
}

void NetworkMonitor::CheckNow() {
  if (!busy_) {
    Probe(app::ProbeTarget::Primary);
  }
}

void NetworkMonitor::Probe(app::ProbeTarget target) {
  busy_ = true;
  // The thread of the last probe has ended: its result came back before busy_ was cleared.
  if (worker_.joinable()) {
    worker_.join();
  }
  const std::string address = target == app::ProbeTarget::Primary
                                  ? state_.config.probeAddress
                                  : state_.config.secondProbeAddress;
  app::ProbeOptions options = app::ProbeOptionsOf(state_.settings);
  options.stop = &stop_;
  // The address and options are copied into the thread; only the queued call touches the object's
  // state, and it runs on the object's thread.
  worker_ = std::thread([this, address, options, target] {
    const bool connected = app::ProbeConnected(address, options);
    QMetaObject::invokeMethod(
        this, [this, connected, target] { ProbeFinished(connected, target); },
        Qt::QueuedConnection);
  });
}

void NetworkMonitor::ProbeFinished(bool connected, app::ProbeTarget target) {
  // busy_ is cleared before a fallback probe, which sets it again at once.
  busy_ = false;
  const app::ProbeReaction reaction = status_.Report(connected, target);
  if (reaction.probeFallback) {
    Probe(app::ProbeTarget::Fallback);
  }
  if (reaction.showOnline) {
    emit DisplayChanged(*reaction.showOnline);
  }
  if (reaction.noticeConnectionLost) {
    emit ConnectionLost();
  }
  emit ProbeDone();
}

}  // namespace qorvane::ui
