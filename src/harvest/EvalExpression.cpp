/*
 * Evaluates an expression text once with a fresh parser and returns its value as text, using the
 * system clock unless a clock is given.
 */
#include "harvest/EvalExpression.h"

#include "harvest/ExprParser.h"

namespace qorvane::harvest {

std::string EvalExpression(std::string_view expression) {
  return EvalExpression(expression, SystemExprClock());
}

std::string EvalExpression(std::string_view expression, const ExprClock& clock) {
  TExprParser parser(clock);
  parser.SetExpression(expression);
  parser.Compile();
  return ExprValueText(parser.Evaluate());
}

}  // namespace qorvane::harvest
