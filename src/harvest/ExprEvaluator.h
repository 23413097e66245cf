#pragma once

#include "harvest/ExprClock.h"
#include "harvest/ExprHash.h"
#include "harvest/ExprNode.h"

namespace qorvane::harvest {

// Variables of one evaluation: upper-cased name to value.
using TVariantHash = THash<ExprValue>;

// The value of a compiled tree (node 0); a tree of fewer than two nodes gives the empty
// value. Assignments go into variables. Raises ExpressionError for invalid operations.
ExprValue EvaluateExpressionTree(const TExprNodes& nodes, TVariantHash& variables,
                                 const ExprClock& clock);

}  // namespace qorvane::harvest
