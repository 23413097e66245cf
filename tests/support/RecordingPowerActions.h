#pragma once

// Power actions that only note what was asked; the stand-in for the system's in every test.

#include <string>
#include <vector>

#include "app/PowerActions.h"

namespace qorvane::test {

class RecordingPowerActions : public app::PowerActions {
 public:
  std::string Run(app::PowerAction action) override {
    asked.push_back(action);
    return refusal;
  }
  std::vector<app::PowerAction> asked;
  std::string refusal;  // what Run answers: empty for success
};

}  // namespace qorvane::test
