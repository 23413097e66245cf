#pragma once

// The batch address generator: one address whose wildcard "(*)" is replaced by a run of
// numbers or letters, each replacement one new list-page address.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qorvane::engines {

inline constexpr std::string_view kWildcard = "(*)";
// A longer run is refused before anything is made: nobody wants more list pages in one
// engine, and a step of 1 over the whole number range would hold the window for hours.
inline constexpr std::int64_t kMaxGeneratedAddresses = 100'000;

enum class GeneratorMode { Numbers, Letters };

struct GeneratorInput {
  std::string address;  // as typed; the wildcard is replaced in the untrimmed text
  GeneratorMode mode = GeneratorMode::Numbers;
  std::int64_t firstNumber = 0;
  std::int64_t lastNumber = 0;
  int width = 2;  // shorter numbers get leading "0"
  int step = 1;
  std::string firstLetter;  // one single-byte character each
  std::string lastLetter;
};

// The input box a refusal puts the focus on.
enum class GeneratorField { Address, FirstNumber, Width, Step, FirstLetter, LastLetter };

struct GeneratorRefusal {
  std::string message;
  GeneratorField field;
};

// The new addresses in the order made, or, checked before anything is made, why there are
// none.
struct GeneratorOutcome {
  std::optional<GeneratorRefusal> refusal;
  std::vector<std::string> addresses;
};

GeneratorOutcome GenerateAddresses(const GeneratorInput& input);

}  // namespace qorvane::engines
