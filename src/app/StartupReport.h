#pragma once

// What start-up loaded, as lines for the headless start-up check.

#include <string>
#include <vector>

#include "app/AppState.h"

namespace qorvane::app {

std::vector<std::string> DescribeStartup(const AppState& state);

}  // namespace qorvane::app
