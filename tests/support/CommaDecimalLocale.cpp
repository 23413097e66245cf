/*
 * Switches LC_NUMERIC to the first installed locale from a short list of comma-decimal locales,
 * and restores the saved locale on destruction.
 */
#include "support/CommaDecimalLocale.h"

#include <clocale>

namespace qorvane::test {

// The name is copied into a string at once because the next setlocale call may overwrite the text
// it points to.
CommaDecimalLocale::CommaDecimalLocale() : previous_(std::setlocale(LC_NUMERIC, nullptr)) {
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
    if (std::setlocale(LC_NUMERIC, name) != nullptr) {
      active_ = *std::localeconv()->decimal_point == ',';
      return;
    }
  }
}

CommaDecimalLocale::~CommaDecimalLocale() {
  std::setlocale(LC_NUMERIC, previous_.c_str());
}

}  // namespace qorvane::test
