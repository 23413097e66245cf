#pragma once

// What the coordinator of a search has done in its rounds.

#include <chrono>

namespace qorvane::harvest {

inline constexpr std::chrono::milliseconds kNothingDue = std::chrono::milliseconds::max();

class CoordinatorTasks {
 public:
  virtual ~CoordinatorTasks() = default;

  // Owner thread: hands engines to free crawler slots, or ends the search when none is left.
  virtual void DispatchRound() = 0;
  // Owner thread: the result list reached the automatic-save count.
  virtual bool AutoSaveDue() const = 0;
  // Owner thread: saves the result list and empties it.
  virtual void SaveAndClearResults() = 0;
  // Owner thread: how long until the rows not stored yet are due to be stored; zero when
  // they are due now, kNothingDue when there is none.
  virtual std::chrono::milliseconds UnstoredRowsDueIn() const = 0;
  // Owner thread: stores the rows not stored yet, quietly; the list stays as it is.
  virtual void StoreUnstoredRows() = 0;
  // Any thread: while held, crawlers begin no further list page.
  virtual void HoldCrawlers(bool held) = 0;
};

}  // namespace qorvane::harvest
