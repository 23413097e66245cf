#pragma once

#include <cstdint>

namespace qorvane::harvest {

// Operators of the expression language, brackets and separators included.
enum class ExprOp : std::uint8_t {
  None,
  NameJoin,      // "::"
  OpenBracket,   // "["
  OpenParen,     // "("
  Plus,          // unary "+", PLUS
  Minus,         // unary "-", MINUS
  Not,           // "!", NOT
  IsNull,        // ISNULL
  Mul,           // "*", MUL
  FDiv,          // "/", FDIV
  Div,           // backslash, DIV
  Mod,           // "%", MOD
  Add,           // "+", ADD
  Sub,           // "-", SUB
  StrCat,        // "||", STRCAT
  Gt,            // ">"
  Lt,            // "<"
  Eq,            // "=", "=="
  Ge,            // ">="
  Le,            // "<="
  Ne,            // "<>", "!="
  And,           // AND
  Or,            // OR
  Xor,           // XOR
  Colon,         // ":"
  Assign,        // ":=", ASSIGN
  Comma,         // ","
  CloseParen,    // ")"
  CloseBracket,  // "]"
  Question,      // "?"
  End,           // ";", END
};

// Higher binds tighter; operators of equal precedence group from the left.
constexpr int Precedence(ExprOp op) {
  switch (op) {
    case ExprOp::NameJoin:
      return 1000;
    case ExprOp::OpenBracket:
      return 500;
    case ExprOp::OpenParen:
      return 400;
    case ExprOp::Plus:
    case ExprOp::Minus:
    case ExprOp::Not:
    case ExprOp::IsNull:
      return 300;
    case ExprOp::Mul:
    case ExprOp::FDiv:
    case ExprOp::Div:
    case ExprOp::Mod:
      return 200;
    case ExprOp::Add:
    case ExprOp::Sub:
    case ExprOp::StrCat:
      return 100;
    case ExprOp::Gt:
    case ExprOp::Lt:
    case ExprOp::Eq:
    case ExprOp::Ge:
    case ExprOp::Le:
    case ExprOp::Ne:
      return 80;
    case ExprOp::And:
    case ExprOp::Or:
    case ExprOp::Xor:
      return 70;
    case ExprOp::Colon:
      return 60;
    case ExprOp::Assign:
      return 50;
    case ExprOp::Comma:
      return 40;
    case ExprOp::CloseParen:
    case ExprOp::CloseBracket:
      return 30;
    case ExprOp::Question:
      return 20;
    case ExprOp::End:
      return 10;
    case ExprOp::None:
      break;
  }
  return 0;
}

constexpr bool IsUnaryOp(ExprOp op) {
  return op == ExprOp::Plus || op == ExprOp::Minus || op == ExprOp::Not || op == ExprOp::IsNull;
}

// Repeated applications of these in a row make one node with all operands.
constexpr bool IsChainOp(ExprOp op) {
  return op == ExprOp::Add || op == ExprOp::Sub || op == ExprOp::Mul || op == ExprOp::StrCat ||
         op == ExprOp::And || op == ExprOp::Or;
}

}  // namespace qorvane::harvest
