#pragma once

// What the headless commands return to the shell.

namespace qorvane::app {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kWrongArguments = 2;

}  // namespace qorvane::app
