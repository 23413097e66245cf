/*
 * Splits a page-count rule at the first "||" into a cached pattern and an optional expression. The
 * page count is read from group 1 of the first match, either directly or through the expression.
 */
#include "harvest/template/PageCountRule.h"

#include "base/Strings.h"
#include "harvest/expr/EvalExpression.h"
#include "harvest/template/Pattern.h"
#include "harvest/template/PatternCache.h"
#include "harvest/template/TemplateText.h"
#include "store/Settings.h"

namespace qorvane::harvest {

PageCountRule::PageCountRule(std::string_view ruleText, PatternCache& patterns) {
  const TemplateCut cut = CutAtFirst(ruleText, "||");
  pattern_ = patterns.Get(cut.head);
  expression_ = cut.tail.value_or(std::string_view());
}

int PageCountRule::Apply(std::string_view page, int pageCount) const {
  const auto match = pattern_->FindFirst(page);
  if (!match) {
    return pageCount;
  }
  if (expression_.empty()) {
    return store::DigitsToInt(match->group1);
  }
  // "(ID)" is replaced by the raw group text before evaluation. An ExpressionError from
  // EvalExpression is not caught here and reaches the caller.
  return store::DigitsToInt(EvalExpression(text::ReplaceAll(expression_, "(ID)", match->group1)));
}

}  // namespace qorvane::harvest
