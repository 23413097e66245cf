/*
 * Builds the one shared table that maps upper-cased operator words and built-in function names to
 * their ExprIdentifier. The table is filled on first use and is only read after that.
 */
#include "harvest/expr/ExprIdentifiers.h"

namespace qorvane::harvest {
namespace {

IdentifierHash MakeIdentifierTable() {
  IdentifierHash table;
  const struct {
    const char* word;
    ExprOp op;
  } words[] = {
      {"PLUS", ExprOp::Plus},     {"MINUS", ExprOp::Minus},   {"NOT", ExprOp::Not},
      {"ISNULL", ExprOp::IsNull}, {"MUL", ExprOp::Mul},       {"FDIV", ExprOp::FDiv},
      {"DIV", ExprOp::Div},       {"MOD", ExprOp::Mod},       {"ADD", ExprOp::Add},
      {"SUB", ExprOp::Sub},       {"STRCAT", ExprOp::StrCat}, {"大于", ExprOp::Gt},
      {"小于", ExprOp::Lt},       {"等于", ExprOp::Eq},       {"大于等于", ExprOp::Ge},
      {"小于等于", ExprOp::Le},   {"不等于", ExprOp::Ne},     {"AND", ExprOp::And},
      {"OR", ExprOp::Or},         {"XOR", ExprOp::Xor},       {"ASSIGN", ExprOp::Assign},
      {"END", ExprOp::End},
  };
  // Set replaces the value of a duplicate key, so a word listed twice keeps its last entry. No
  // word repeats across these lists; synonyms such as SWITCH and CASE map to one function instead.
  for (const auto& entry : words) {
    table.Set(entry.word, entry.op);
  }
  const struct {
    const char* name;
    ExprFunction function;
  } functions[] = {
      {"NOW", ExprFunction::Now},     {"TICK", ExprFunction::Tick}, {"CASE", ExprFunction::Case},
      {"SWITCH", ExprFunction::Case}, {"IF", ExprFunction::If},     {"IFTHEN", ExprFunction::If},
      {"INT", ExprFunction::Int},     {"FRAC", ExprFunction::Frac}, {"STR", ExprFunction::Str},
      {"PI", ExprFunction::Pi},
  };
  for (const auto& entry : functions) {
    table.Set(entry.name, entry.function);
  }
  return table;
}

}  // namespace

const IdentifierHash& IdentifierTable() {
  // A function-local static is initialised once, even when the first calls come from several
  // threads at the same time, so no reader sees a half-filled table.
  static const IdentifierHash table = MakeIdentifierTable();
  return table;
}

}  // namespace qorvane::harvest
