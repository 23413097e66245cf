#pragma once

// The template tester's page fetch on a thread of its own, so the window stays responsive
// while a slow site answers. The page arrives as a signal on the window's thread; a cancel
// stops the fetch within a fraction of a second and drops whatever it would have delivered.

#include <QObject>
#include <QString>
#include <atomic>
#include <string>
#include <thread>

#include "engines/authoring/TestPageFetch.h"
#include "harvest/fetch/FetchOptions.h"

namespace qorvane::ui {

class TestPageFetcher : public QObject {
  Q_OBJECT

 public:
  explicit TestPageFetcher(QObject* parent);
  // Cancels a fetch still going and waits for its thread.
  ~TestPageFetcher() override;
  TestPageFetcher(const TestPageFetcher&) = delete;
  TestPageFetcher& operator=(const TestPageFetcher&) = delete;

  // Starts fetching, cancelling a fetch still going; PageArrived follows unless cancelled.
  void Fetch(const std::string& address, engines::TestFetchMethod method, bool utf8,
             harvest::FetchOptions options);
  void Cancel();

 signals:
  // The page as program text; empty when it could not be fetched.
  void PageArrived(const QString& page);

 private:
  // On the window's thread: the page of the fetch with that number.
  void TakeWorkerResult(quint64 fetch, const QString& page);
  void Join();

  std::atomic<bool> stop_{false};
  quint64 current_ = 0;  // the number of the fetch whose page is awaited
  std::thread worker_;
};

}  // namespace qorvane::ui
