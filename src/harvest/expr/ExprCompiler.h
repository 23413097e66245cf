#pragma once

#include <cstddef>
#include <string_view>

#include "harvest/expr/ExprNode.h"

namespace qorvane::harvest {

inline constexpr std::size_t kMaxExpressionBytes = 4096;

// Compiles an expression up to its first ";" into a tree whose node 0 is the root group.
// Raises ExpressionError for a syntax error and for an expression beyond the limits (longer
// than kMaxExpressionBytes, more than 100 pending operands or operators, more than 200
// operands of one node, nesting deeper than 100 levels), so that evaluating the tree
// always stays within bounds.
ExprNodes CompileExpression(std::string_view text);

}  // namespace qorvane::harvest
