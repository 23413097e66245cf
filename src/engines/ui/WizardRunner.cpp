/*
 * Runs the wizard on a worker thread and carries its output back to this object's thread through
 * queued calls: each log line becomes LogLine, and the held results become Finished once the
 * worker has posted its last call. The atomic stop_ is shared with the fetch options and with
 * RunWizard. Once it is set, queued lines and the finish are dropped, and a pending page question
 * returns empty text. Start can run again only after Join has left worker_ unjoinable.
 */
#include "engines/ui/WizardRunner.h"

#include <chrono>
#include <future>
#include <memory>

namespace qorvane::ui {

WizardRunner::WizardRunner(std::function<std::string()> askNextPage, QObject* parent)
    : QObject(parent), askNextPage_(std::move(askNextPage)) {}

WizardRunner::~WizardRunner() {
  Stop();
}

void WizardRunner::Start(const std::string& address, engines::WizardSettings settings,
                         harvest::FetchOptions options, engines::WizardResults held) {
  if (Running()) {
    return;
  }
  // Reset here because a previous Stop left it set. The fetch options then point at this same
  // flag, so fetches already running see a later stop.
  stop_ = false;
  options.stop = &stop_;
  worker_ = std::thread([this, address, settings = std::move(settings),
                         options = std::move(options), held = std::move(held)]() mutable {
    engines::RunWizard(
        address, settings, engines::LivePageFetch(options), [this] { return AskOnWindowThread(); },
        [this](const std::string& line) {
          QMetaObject::invokeMethod(
              this,
              [this, text = QString::fromStdString(line)] {
                if (!stop_) {
                  emit LogLine(text);
                }
              },
              Qt::QueuedConnection);
        },
        stop_, held);
    auto results = std::make_shared<engines::WizardResults>(std::move(held));
    QMetaObject::invokeMethod(
        this,
        [this, results] {
          // Stop has already joined or is joining the thread, and emitting now would deliver
          // results the caller asked to drop.
          if (stop_) {
            return;
          }
          // The worker has posted its last call, so its thread is ending.
          Join();
          emit Finished(*results);
        },
        Qt::QueuedConnection);
  });
}

void WizardRunner::Stop() {
  stop_ = true;
  Join();
}

std::string WizardRunner::AskOnWindowThread() {
  auto answer = std::make_shared<std::promise<std::string>>();
  std::future<std::string> typed = answer->get_future();
  QMetaObject::invokeMethod(
      this, [this, answer] { answer->set_value(stop_ ? std::string() : askNextPage_()); },
      Qt::QueuedConnection);
  // Waiting in slices lets a window that closes meanwhile stop the run.
  while (typed.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
    // Returns empty text, the same as a cancel, so RunWizard ends as if the user gave no address.
    if (stop_) {
      return {};
    }
  }
  return typed.get();
}

void WizardRunner::Join() {
  if (worker_.joinable()) {
    worker_.join();
  }
}

}  // namespace qorvane::ui
