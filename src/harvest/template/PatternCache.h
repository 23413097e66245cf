#pragma once

// Compiled patterns by their text, so a search compiles each template pattern once and not
// once per page. Safe to use from many threads.

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "harvest/template/Pattern.h"

namespace qorvane::harvest {

class PatternCache {
 public:
  // The compiled form of the pattern text (an invalid one for a text that does not compile).
  std::shared_ptr<const Pattern> Get(std::string_view source);

 private:
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };

  std::mutex mutex_;
  std::unordered_map<std::string, std::shared_ptr<const Pattern>, TextHash, std::equal_to<>>
      patterns_;
};

}  // namespace qorvane::harvest
