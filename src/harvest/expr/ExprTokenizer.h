#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "harvest/expr/ExprNode.h"

namespace qorvane::harvest {

enum class ExprTokenType : std::uint8_t { End, Literal, Name, Operator };

struct ExprToken {
  ExprTokenType type = ExprTokenType::End;
  ExprOp op = ExprOp::None;  // operators, operator words, brackets and separators
  ExprOperandType operandType = ExprOperandType::None;  // literals
  ExprValue value;                                      // literals
  std::size_t start = 0;
  std::size_t length = 0;

  bool EndsExpression() const {
    return type == ExprTokenType::End || (type == ExprTokenType::Operator && op == ExprOp::End);
  }
  bool Is(ExprOp wanted) const { return type == ExprTokenType::Operator && op == wanted; }
};

// Reads the tokens of an expression from left to right, skipping blanks, comments and
// characters that fit no token. Operator words come out as operators.
class ExprTokenizer {
 public:
  explicit ExprTokenizer(std::string_view text) : text_(text) {}

  ExprToken Next();
  const ExprToken& Peek();

 private:
  ExprToken Scan();
  void SkipBlanksAndComments();
  bool AtCharCode(std::size_t pos) const;
  ExprToken ScanTextLiteral();
  ExprToken ScanName();
  ExprToken ScanNumber();
  std::optional<ExprOp> ScanOperator();

  std::string_view text_;
  std::size_t pos_ = 0;
  std::optional<ExprToken> peeked_;
};

}  // namespace qorvane::harvest
