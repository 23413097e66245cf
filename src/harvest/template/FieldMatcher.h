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

// One-off matching of a template that is not kept: the first non-empty result among the "||"
// alternatives of a field template; empty for an empty template or an empty page.
std::string GetMatch(std::string_view page, std::string_view fieldTemplate, std::size_t maxLength,
                     PatternCache& patterns);

}  // namespace qorvane::harvest
