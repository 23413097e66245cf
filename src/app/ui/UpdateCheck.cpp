/*
 * Runs the update check once, on a worker thread started when a single-shot timer fires. The
 * worker gets an update run carrying the stop flag and the clock. It writes each downloaded engine
 * row through the owner thread, and its status, notice and log texts and its final result come
 * back as queued calls on this object's thread. The destructor sets the stop flag and joins the
 * worker.
 */
#include "app/ui/UpdateCheck.h"

#include "app/OnlineUpdateRun.h"

namespace qorvane::ui {

UpdateCheck::UpdateCheck(app::AppState& state, OwnerThread& owner, const Clock& clock,
                         Reports reports, QObject* parent)
    : QObject(parent),
      state_(state),
      owner_(owner),
      clock_(clock),
      reports_(std::move(reports)),
      timer_(new QTimer(this)) {
  timer_->setObjectName(QStringLiteral("timCheckVer"));
  timer_->setSingleShot(true);
  connect(timer_, &QTimer::timeout, this, &UpdateCheck::Run);
}

UpdateCheck::~UpdateCheck() {
  stop_ = true;
  if (worker_.joinable()) {
    worker_.join();
  }
}

// Once Run has begun, later calls do nothing; before that, start restarts the running timer with
// the new delay.
void UpdateCheck::StartAfter(std::chrono::milliseconds delay) {
  if (!started_) {
    timer_->start(delay);
  }
}

void UpdateCheck::Run() {
  started_ = true;
  engines::UpdateRun run = app::MakeUpdateRun(state_, *this);
  run.limits.stop = &stop_;
  run.clock = &clock_;
  // The stores belong to the window's thread: each engine is written there while the
  // check waits.
  run.writeEngine = [this](const engines::EngineXmlRow& row, const std::string& identity) {
    engines::EngineRowWriteResult result;
    // This refusal is what comes back if RunAndWait does not run the step.
    result.refusal = "the program is closing";
    owner_.RunAndWait(
        [&] {
          result =
              engines::WriteEngineRow(state_.stores, row, identity, state_.config.engineFieldKey);
        },
        stop_);
    return result;
  };
  worker_ = std::thread([this, run = std::move(run)] {
    const engines::UpdateCheckOutcome outcome = engines::CheckForUpdates(run);
    const bool enginesWritten = outcome.engineData && outcome.engineData->updated > 0;
    // finished_ is set and the reports are made on this object's thread, where Finished is read.
    QMetaObject::invokeMethod(
        this,
        [this, enginesWritten] {
          finished_ = true;
          if (enginesWritten) {
            reports_.enginesUpdated();
          }
          emit CheckFinished();
        },
        Qt::QueuedConnection);
  });
}

void UpdateCheck::Post(const std::function<void(const std::string&)>& report,
                       const std::string& text) {
  QMetaObject::invokeMethod(
      this, [report, text] { report(text); }, Qt::QueuedConnection);
}

void UpdateCheck::Status(const std::string& text) {
  Post(reports_.status, text);
}

void UpdateCheck::Notify(const std::string& text) {
  // Only the new-version notice carries its link.
  const bool withLink = text == engines::kNewVersionNotice;
  QMetaObject::invokeMethod(
      this, [this, text, withLink] { reports_.notify(text, withLink); }, Qt::QueuedConnection);
}

void UpdateCheck::Log(const std::string& text) {
  Post(reports_.log, text);
}

}  // namespace qorvane::ui
