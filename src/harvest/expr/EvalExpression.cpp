#include "harvest/expr/EvalExpression.h"

#include "harvest/expr/ExpressionParser.h"

namespace qorvane::harvest {

std::string EvalExpression(std::string_view expression) {
  return EvalExpression(expression, SystemExprClock());
}

std::string EvalExpression(std::string_view expression, const ExprClock& clock) {
  ExpressionParser parser(clock);
  parser.SetExpression(expression);
  parser.Compile();
  return ExprValueText(parser.Evaluate());
}

}  // namespace qorvane::harvest
