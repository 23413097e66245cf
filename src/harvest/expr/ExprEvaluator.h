#pragma once

#include "base/Clock.h"
#include "harvest/expr/ExprHash.h"
#include "harvest/expr/ExprNode.h"

namespace qorvane::harvest {

// Variables of one evaluation: upper-cased name to value.
using VariableHash = NameHash<ExprValue>;

// The value of a compiled tree (node 0); a tree of fewer than two nodes gives the empty
// value. Assignments go into variables. Raises ExpressionError for invalid operations.
ExprValue EvaluateExpressionTree(const ExprNodes& nodes, VariableHash& variables,
                                 const Clock& clock);

}  // namespace qorvane::harvest
