/*
 * Each call runs the real transport on a new std::thread and spins a local QEventLoop on the
 * calling thread until the worker queues its quit. The worker is then joined, and any exception it
 * caught is rethrown on the calling thread.
 */
#include "mail/ui/WorkerTransport.h"

#include <QEventLoop>
#include <exception>
#include <thread>

namespace qorvane::ui {
namespace {

template <typename Work>
mail::SendOutcome OnWorker(Work work) {
  QEventLoop loop;
  mail::SendOutcome outcome;
  std::exception_ptr failure;
  std::thread worker([&] {
    try {
      outcome = work();
    } catch (...) {
      failure = std::current_exception();
    }
    // Queued, so quit runs on the loop's own thread, even if it is posted before exec starts.
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  loop.exec();
  worker.join();
  if (failure) {
    std::rethrow_exception(failure);
  }
  return outcome;
}

}  // namespace

mail::SendOutcome WorkerTransport::Send(const mail::MailAccount& account,
                                        const mail::MailMessage& message) {
  return OnWorker([&] { return real_.Send(account, message); });
}

mail::SendOutcome WorkerTransport::TestConnection(const mail::MailAccount& account) {
  return OnWorker([&] { return real_.TestConnection(account); });
}

}  // namespace qorvane::ui
