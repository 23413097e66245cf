#pragma once

// Writing a checked draft into table engine, as a new engine or over the one it was loaded
// from.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "engines/authoring/DraftProblem.h"
#include "engines/authoring/EngineDraft.h"
#include "store/Stores.h"

namespace qorvane::engines {

// Longest texts the boxes hold, in CP936 bytes; longer texts are cut there whole characters
// at a time.
inline constexpr std::size_t kNameLimit = 30;
inline constexpr std::size_t kNoteLimit = 250;
inline constexpr std::size_t kCategoryPageLimit = 250;
inline constexpr std::size_t kCookieLimit = 250;

inline constexpr const char* kEngineGone = "该引擎已不存在";

struct SaveOutcome {
  std::optional<DraftProblem> problem;  // a check the draft failed; nothing was written
  std::string failure;  // the store refused to write (or the engine is gone); nothing written
  int engineId = 0;     // the engine saved

  bool Saved() const { return !problem && failure.empty(); }
};

// Checks the draft, then writes it in one transaction: a new engine gets the next id and a
// group number of its own; an edited one keeps its group, mapping value and category. Every
// save sets the search state back to waiting and stamps updateDate with now.
SaveOutcome SaveEngineDraft(const store::Stores& stores, const EngineDraft& draft,
                            std::string_view engineFieldKey,
                            std::chrono::system_clock::time_point now);

}  // namespace qorvane::engines
