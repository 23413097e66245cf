#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "harvest/expr/ExprOperator.h"
#include "harvest/expr/ExprValue.h"

namespace qorvane::harvest {

enum class ExprTokenKind : std::uint8_t { Operand, Operator, Identifier };

enum class ExprOperandType : std::uint8_t {
  None,
  VariableName,  // a name; with op "[" an element access
  FunctionName,  // a name called with "(" (op "(")
  Integer,
  Int64,
  Real,
  Text,
  Constant,  // a number token that reads as no number: the empty value
};

// One node of a compiled expression. Operators hold their operands as children; "(" groups
// and "[" name look-ups hold the bracket's items.
struct ExprNode {
  ExprTokenKind tokenKind = ExprTokenKind::Operator;
  ExprOp op = ExprOp::None;
  ExprOperandType operandType = ExprOperandType::None;
  std::size_t start = 0;  // source text of the node's token
  std::size_t length = 0;
  std::string text;  // an identifier's name, upper-cased
  ExprValue value;   // a literal's value
  int firstChild = -1;
  int nextSibling = -1;
  int lastChild = -1;
  int childCount = 0;
  int depth = 1;  // levels of the subtree under and including this node
};

// Node 0 is the root group.
using ExprNodes = std::vector<ExprNode>;

}  // namespace qorvane::harvest
