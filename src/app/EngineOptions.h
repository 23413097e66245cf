#pragma once

// The options naming engines that several headless commands take: --engine <id>,
// --category <id>, --kind region|industry and --keyword-engines.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "store/Stores.h"

namespace qorvane::app {

struct EngineOptions {
  std::optional<int> engineId;
  std::optional<int> categoryId;
  bool kindGiven = false;
  bool industry = false;
  bool keywordEngines = false;
};

// Reads args[i] when it is one of these options, moving i past its value. True when it was
// one, with error set when its value is wrong; false when it is another argument.
bool TakeEngineOption(const std::vector<std::string>& args, std::size_t& i, EngineOptions& options,
                      std::string& error);

// True when the stores hold the category the options name (region unless --kind industry);
// id 0, the root of a tree, is no category.
bool CategoryExists(const store::Stores& stores, const EngineOptions& options);

}  // namespace qorvane::app
