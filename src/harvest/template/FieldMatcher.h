#pragma once

// A field template split into its "||" alternatives once, with their patterns compiled, so
// it can be matched against many pages.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qorvane::harvest {

class Pattern;
class PatternCache;

class FieldMatcher {
 public:
  FieldMatcher() = default;  // the empty template: matches nothing
  FieldMatcher(std::string_view templateText, PatternCache& patterns);

  // GetMatch of this template on the page.
  std::string Match(std::string_view page, std::size_t maxLength) const;

 private:
  struct Alternative {
    std::shared_ptr<const Pattern> pattern;  // null for the literal start/end form
    std::string literal;                     // the literal form as written
    std::size_t markerPos = 0;
  };

  std::vector<Alternative> alternatives_;
};

}  // namespace qorvane::harvest
