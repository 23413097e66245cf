/*
 * Compiles and evaluates one expression with a parser bound to a clock; the one-argument overload
 * uses the system clock, and SetExpression, Compile and Evaluate must run in that order.
 */
#include "harvest/expr/EvalExpression.h"

#include "harvest/expr/ExpressionParser.h"

namespace qorvane::harvest {

std::string EvalExpression(std::string_view expression) {
  return EvalExpression(expression, SystemClock::Instance());
}

std::string EvalExpression(std::string_view expression, const Clock& clock) {
  ExpressionParser parser(clock);
  parser.SetExpression(expression);
  parser.Compile();
  return ExprValueText(parser.Evaluate());
}

}  // namespace qorvane::harvest
