#pragma once

#include <functional>
#include <string>

namespace qorvane::engines {

// Receives the lines of the wizard's log, one at a time; the wizard always calls it, so it must
// hold a function.
using WizardLog = std::function<void(const std::string& line)>;

}  // namespace qorvane::engines
