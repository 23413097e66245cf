#pragma once

#include <cstdint>
#include <string>

namespace qorvane::records {

// What a long cleaning run reports; called on the thread that runs it.
class CleaningProgress {
 public:
  virtual void Report(const std::string& text, std::int64_t done, std::int64_t total) = 0;
  // Asked between units of work (a group, a record); true stops the run there.
  virtual bool CancelRequested() const = 0;

 protected:
  ~CleaningProgress() = default;
};

// Reports stay sparse on long runs: every thousandth unit and the last one.
inline bool IsReportDue(std::int64_t done, std::int64_t total) {
  return done % 1000 == 0 || done == total;
}

}  // namespace qorvane::records
