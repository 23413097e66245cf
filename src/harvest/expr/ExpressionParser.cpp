/*
 * Holds one expression's text, its compiled node tree and a variable table keyed by upper-cased
 * names. SetExpression drops the tree, and Evaluate compiles on first use before it passes the
 * tree, the variables and the clock to the evaluator.
 */
#include "harvest/expr/ExpressionParser.h"

#include <utility>

#include "base/Strings.h"
#include "harvest/expr/ExprCompiler.h"

namespace qorvane::harvest {

void ExpressionParser::SetExpression(std::string_view text) {
  expression_ = std::string(text);
  nodes_.clear();
  compiled_ = false;
}

int ExpressionParser::Compile() {
  nodes_ = CompileExpression(expression_);
  compiled_ = true;
  return static_cast<int>(nodes_.size());
}

ExprValue ExpressionParser::Evaluate() {
  if (!compiled_) {
    Compile();
  }
  return EvaluateExpressionTree(nodes_, variables_, clock_);
}

ExprValue ExpressionParser::GetVariable(std::string_view name) const {
  return variables_.Get(text::ToUpperAscii(name));
}

void ExpressionParser::SetVariable(std::string_view name, ExprValue value) {
  variables_.Set(text::ToUpperAscii(name), std::move(value));
}

}  // namespace qorvane::harvest
