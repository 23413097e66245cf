/*
 * Holds an expression text, its compiled nodes and variables that persist across evaluations.
 * SetExpression discards the nodes, and Evaluate compiles them when needed.
 */
#include "harvest/ExprParser.h"

#include <utility>

#include "base/Strings.h"
#include "harvest/ExprCompiler.h"

namespace qorvane::harvest {

void TExprParser::SetExpression(std::string_view text) {
  expression_ = std::string(text);
  // Clearing the nodes keeps Evaluate from running a tree compiled from the previous text.
  nodes_.clear();
  compiled_ = false;
}

int TExprParser::Compile() {
  nodes_ = CompileExpression(expression_);
  compiled_ = true;
  return static_cast<int>(nodes_.size());
}

ExprValue TExprParser::Evaluate() {
  if (!compiled_) {
    Compile();
  }
  return EvaluateExpressionTree(nodes_, variables_, clock_);
}

// Names are upper-cased, so "x" and "X" are the same variable.
ExprValue TExprParser::GetVariable(std::string_view name) const {
  return variables_.Get(text::ToUpperAscii(name));
}

void TExprParser::SetVariable(std::string_view name, ExprValue value) {
  variables_.Set(text::ToUpperAscii(name), std::move(value));
}

}  // namespace qorvane::harvest
