#pragma once

// A refusal of the engine editor: the message a person is shown, and the page and box the
// editor turns to so the person can put it right.

#include <string>

namespace qorvane::engines {

enum class EditorPage { Engine, MatchTest };

enum class EditorBox {
  Name,
  ListAddress,
  ListTemplate,
  StartPage,
  PageCount,
  TestAddress,
};

struct DraftProblem {
  std::string message;
  EditorPage page = EditorPage::Engine;
  EditorBox box = EditorBox::Name;

  bool operator==(const DraftProblem&) const = default;
};

}  // namespace qorvane::engines
