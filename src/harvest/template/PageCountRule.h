#pragma once

// A page-count rule: a pattern whose group 1 holds the number of list pages, optionally
// followed by "||" and an expression in which "(ID)" stands for that group.

#include <memory>
#include <string>
#include <string_view>

namespace qorvane::harvest {

class Pattern;
class PatternCache;

class PageCountRule {
 public:
  PageCountRule(std::string_view ruleText, PatternCache& patterns);

  // The page count the page states (the digits of the group or of the expression's value,
  // 1 when there are none), or pageCount when the pattern finds nothing. Raises
  // ExpressionError when the expression fails.
  int Apply(std::string_view page, int pageCount) const;

 private:
  std::shared_ptr<const Pattern> pattern_;
  std::string expression_;  // empty: the group text itself is the page count
};

}  // namespace qorvane::harvest
