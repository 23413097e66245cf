#pragma once

#include <string>

namespace qorvane::test {

// Switches LC_NUMERIC to a locale that writes decimals with a comma, when one is installed,
// and back to the previous one when the object goes.
class CommaDecimalLocale {
 public:
  CommaDecimalLocale();
  CommaDecimalLocale(const CommaDecimalLocale&) = delete;
  CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;
  ~CommaDecimalLocale();

  // False when no such locale is installed; the test should then skip.
  bool Active() const { return active_; }

 private:
  std::string previous_;
  bool active_ = false;
};

}  // namespace qorvane::test
