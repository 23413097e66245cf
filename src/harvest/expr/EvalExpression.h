#pragma once

#include <string>
#include <string_view>

#include "base/Clock.h"

namespace qorvane::harvest {

// Compiles and evaluates an expression of address patterns and page-count rules and returns
// the value's text form (see ExprValueText). Raises ExpressionError (or a type derived from
// it) for an invalid expression; never crashes or hangs on any text. Safe to call from many
// threads at once.
std::string EvalExpression(std::string_view expression);
std::string EvalExpression(std::string_view expression, const Clock& clock);

}  // namespace qorvane::harvest
