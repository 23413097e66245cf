#pragma once

#include <string>
#include <string_view>

#include "base/Clock.h"
#include "harvest/expr/ExprEvaluator.h"
#include "harvest/expr/ExprNode.h"

namespace qorvane::harvest {

// One evaluator: an expression text, its compiled tree and its variables. Not shared between
// threads; each evaluation makes its own.
class ExpressionParser {
 public:
  // The clock must outlive the parser.
  explicit ExpressionParser(const Clock& clock = SystemClock::Instance()) : clock_(clock) {}

  // Stores the text and drops the compiled tree.
  void SetExpression(std::string_view text);
  // Builds the tree and returns its node count.
  int Compile();
  // The root's value; compiles first when needed.
  ExprValue Evaluate();

  // Names are matched without regard to case. Reading a variable that was never set raises
  // EHashFindError.
  ExprValue GetVariable(std::string_view name) const;
  void SetVariable(std::string_view name, ExprValue value);

 private:
  const Clock& clock_;
  std::string expression_;
  ExprNodes nodes_;
  bool compiled_ = false;
  VariableHash variables_;
};

}  // namespace qorvane::harvest
