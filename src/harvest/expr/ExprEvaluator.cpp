/*
 * Computes the value of a compiled ExprNodes tree by recursive descent from node 0. Nodes are read
 * through first-child and next-sibling links; operands return their value, identifiers resolve as
 * variables and then as argument-less functions of IdentifierTable, and operator nodes go to the
 * ExprArithmetic functions. Groups yield their last item and assignments write into the caller's
 * VariableHash. "?", If and Case evaluate only the chosen arm, while And and Or evaluate every
 * operand.
 */
#include "harvest/expr/ExprEvaluator.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "base/Strings.h"
#include "base/Utf8.h"
#include "harvest/expr/ExprArithmetic.h"
#include "harvest/expr/ExprIdentifiers.h"

namespace qorvane::harvest {
namespace {

constexpr double kPi = 3.1415926535897932385;

// Character index (from 1) of a text, counted in characters; empty when out of range.
ExprValue CharacterAt(const std::string& textValue, std::int64_t index) {
  // Steps through the text one UTF-8 sequence at a time: in "aéb", index 2 gives the two bytes of
  // "é", while index 0 or one past the end gives the empty value.
  std::size_t pos = 0;
  for (std::int64_t i = 1; pos < textValue.size(); ++i) {
    const std::size_t length = text::DecodeUtf8At(textValue, pos).length;
    if (i == index) {
      return textValue.substr(pos, length);
    }
    pos += length;
  }
  return {};
}

// Milliseconds of the monotonic clock, wrapping at 32 bits as the counter tick reads.
std::uint32_t TickCount(const Clock& clock) {
  const auto sinceStart = clock.SteadyNow().time_since_epoch();
  return static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
}

// Walks the tree recursively; the compiler has bounded its depth.
class Evaluator {
 public:
  Evaluator(const ExprNodes& nodes, VariableHash& variables, const Clock& clock)
      : nodes_(nodes), variables_(variables), clock_(clock) {}

  ExprValue Evaluate(int index) {
    const ExprNode& node = Node(index);
    switch (node.tokenKind) {
      case ExprTokenKind::Operand:
        return node.value;
      case ExprTokenKind::Identifier:
        if (node.op == ExprOp::OpenParen) {
          // An unknown name, or a name that is not a function, gives the empty value without
          // evaluating the arguments.
          const ExprIdentifier* known = IdentifierTable().Find(node.text);
          return known != nullptr && std::holds_alternative<ExprFunction>(*known)
                     ? Call(std::get<ExprFunction>(*known), Children(node))
                     : ExprValue();
        }
        if (node.op == ExprOp::OpenBracket) {
          // Element access: only the first item is used, as a character index into the variable's
          // text, so with S = "abc", "S[2]" gives "b".
          const std::vector<int> position = Children(node);
          return position.empty() ? ExprValue()
                                  : CharacterAt(ExprValueText(Lookup(node.text)),
                                                ToWhole(Evaluate(position.front())));
        }
        return Lookup(node.text);
      case ExprTokenKind::Operator:
        break;
    }
    return Operator(node);
  }

 private:
  const ExprNode& Node(int index) const { return nodes_[static_cast<std::size_t>(index)]; }

  std::vector<int> Children(const ExprNode& node) const {
    std::vector<int> children;
    children.reserve(static_cast<std::size_t>(node.childCount));
    // Follows sibling links until -1, which ends each child list.
    for (int child = node.firstChild; child >= 0; child = Node(child).nextSibling) {
      children.push_back(child);
    }
    return children;
  }

  bool IsColon(int index) const {
    const ExprNode& node = Node(index);
    return node.tokenKind == ExprTokenKind::Operator && node.op == ExprOp::Colon;
  }

  // A variable, else the function of that name without arguments, else the empty value.
  ExprValue Lookup(const std::string& name) {
    // A variable shadows a function of the same name.
    if (const ExprValue* value = variables_.Find(name)) {
      return *value;
    }
    const ExprIdentifier* known = IdentifierTable().Find(name);
    if (known != nullptr && std::holds_alternative<ExprFunction>(*known)) {
      return Call(std::get<ExprFunction>(*known), {});
    }
    return {};
  }

  // No children, as in "()", gives the empty value.
  ExprValue LastOf(const std::vector<int>& children) {
    ExprValue last;
    for (const int child : children) {
      last = Evaluate(child);
    }
    return last;
  }

  ExprValue Operator(const ExprNode& node) {
    const std::vector<int> operands = Children(node);
    // Each call of operand evaluates that child anew; every case below calls it at most once per
    // child.
    const auto operand = [&](std::size_t i) { return Evaluate(operands[i]); };
    switch (node.op) {
      case ExprOp::OpenParen:
        return LastOf(operands);
      case ExprOp::OpenBracket:
        // Indirect access: the text of the last item, upper-cased, is looked up as a name, so if X
        // holds "abc", "[x]" reads ABC.
        return Lookup(text::ToUpperAscii(ExprValueText(LastOf(operands))));
      case ExprOp::Plus:
        return ExprUnaryPlus(operand(0));
      case ExprOp::Minus:
        return ExprNegate(operand(0));
      case ExprOp::Not:
        return TruthValue(!IsNonZero(operand(0)));
      case ExprOp::IsNull:
        return TruthValue(IsEmptyValue(operand(0)));
      case ExprOp::Add:
        // Folds from the left, so "10-3-2" gives (10-3)-2 = 5.
        return Fold(operands, ExprAdd);
      case ExprOp::Sub:
        return Fold(operands, ExprSubtract);
      case ExprOp::Mul:
        return Fold(operands, ExprMultiply);
      case ExprOp::StrCat: {
        std::string joined;
        for (const int child : operands) {
          AppendExprText(joined, Evaluate(child));
        }
        return joined;
      }
      case ExprOp::FDiv:
        return ExprDivide(operand(0), operand(1));
      case ExprOp::Div:
        return ExprIntDivide(operand(0), operand(1));
      case ExprOp::Mod:
        return ExprModulo(operand(0), operand(1));
      case ExprOp::Gt:
        return TruthValue(ExprCompare(operand(0), operand(1)) > 0);
      case ExprOp::Lt:
        return TruthValue(ExprCompare(operand(0), operand(1)) < 0);
      case ExprOp::Eq:
        return TruthValue(ExprCompare(operand(0), operand(1)) == 0);
      case ExprOp::Ge:
        return TruthValue(ExprCompare(operand(0), operand(1)) >= 0);
      case ExprOp::Le:
        return TruthValue(ExprCompare(operand(0), operand(1)) <= 0);
      case ExprOp::Ne:
        return TruthValue(ExprCompare(operand(0), operand(1)) != 0);
      case ExprOp::And: {
        // Every operand is evaluated, also after a 0.
        bool all = true;
        for (const int child : operands) {
          // Evaluate sits on the left of && so that a false result so far does not skip it.
          all = IsNonZero(Evaluate(child)) && all;
        }
        return TruthValue(all);
      }
      case ExprOp::Or: {
        bool any = false;
        for (const int child : operands) {
          // As with And, Evaluate comes first so that it is never short-circuited.
          any = ToWhole(Evaluate(child)) != 0 || any;
        }
        return TruthValue(any);
      }
      case ExprOp::Xor:
        // Bitwise exclusive or of the whole values, true when any bit differs: 6 and 3 give 5, so
        // true; 3 and 3 give false.
        return TruthValue((ToWhole(operand(0)) ^ ToWhole(operand(1))) != 0);
      case ExprOp::Colon:
        // Outside "?" and case: the value when the condition holds.
        return IsNonZero(operand(0)) ? operand(1) : ExprValue();
      case ExprOp::Assign:
        // Receives node indices rather than values because a plain-name target is written, not
        // read.
        return Assign(operands[0], operands[1]);
      case ExprOp::Question:
        // The arms go in unevaluated so that only the chosen one runs.
        return Conditional(operands[0], operands[1]);
      default:
        return {};
    }
  }

  ExprValue Fold(const std::vector<int>& operands,
                 ExprValue (*apply)(const ExprValue&, const ExprValue&)) {
    ExprValue result = Evaluate(operands.front());
    for (std::size_t i = 1; i < operands.size(); ++i) {
      result = apply(result, Evaluate(operands[i]));
    }
    return result;
  }

  ExprValue Assign(int target, int source) {
    const ExprNode& targetNode = Node(target);
    const bool isName =
        targetNode.tokenKind == ExprTokenKind::Identifier && targetNode.op == ExprOp::None;
    const std::string name =
        isName ? targetNode.text : text::ToUpperAscii(ExprValueText(Evaluate(target)));
    ExprValue value = Evaluate(source);
    variables_.Set(name, value);
    return value;
  }

  ExprValue Conditional(int condition, int arms) {
    const bool holds = ToWhole(Evaluate(condition)) != 0;
    // Without a ":" arm, "c ? a" gives a when c holds and otherwise the empty value.
    if (!IsColon(arms)) {
      return holds ? Evaluate(arms) : ExprValue();
    }
    const ExprNode& colon = Node(arms);
    // The colon's first child is the arm for a true condition, and its sibling the arm for a false
    // one.
    return Evaluate(holds ? colon.firstChild : Node(colon.firstChild).nextSibling);
  }

  ExprValue Call(ExprFunction function, const std::vector<int>& arguments) {
    switch (function) {
      case ExprFunction::Now:
        return ExprDateTimeFromLocal(clock_.LocalNow());
      case ExprFunction::Tick:
        // Widened to int64, so the 32-bit count is never negative.
        return std::int64_t{TickCount(clock_)};
      case ExprFunction::Case:
        return Case(arguments);
      case ExprFunction::If:
        // If needs a condition and a then-arm, and evaluates only the arm it picks.
        if (arguments.size() < 2) {
          return {};
        }
        if (IsNonZero(Evaluate(arguments[0]))) {
          return Evaluate(arguments[1]);
        }
        return arguments.size() > 2 ? Evaluate(arguments[2]) : ExprValue();
      case ExprFunction::Int:
      case ExprFunction::Frac: {
        if (arguments.empty()) {
          return {};
        }
        const double x = ToReal(Evaluate(arguments[0]));
        // Both truncate toward zero: Int(-2.7) gives -2 and Frac(-2.7) gives about -0.7.
        return function == ExprFunction::Int ? std::trunc(x) : x - std::trunc(x);
      }
      case ExprFunction::Str:
        // No value of this language is null, so the default argument never applies.
        return arguments.empty() ? ExprValue() : ExprValue(ExprValueText(Evaluate(arguments[0])));
      case ExprFunction::Pi:
        return kPi;
    }
    return {};
  }

  // Tries "condition : value" pairs in order and returns the value of the first pair whose
  // condition holds. Each plain argument reached before that is evaluated and kept as the result
  // for the case that no pair holds, so the last one reached wins.
  ExprValue Case(const std::vector<int>& arguments) {
    ExprValue provisional;
    for (const int argument : arguments) {
      if (!IsColon(argument)) {
        provisional = Evaluate(argument);
        continue;
      }
      const ExprNode& colon = Node(argument);
      if (IsNonZero(Evaluate(colon.firstChild))) {
        return Evaluate(Node(colon.firstChild).nextSibling);
      }
    }
    return provisional;
  }

  const ExprNodes& nodes_;
  VariableHash& variables_;
  const Clock& clock_;
};

}  // namespace

ExprValue EvaluateExpressionTree(const ExprNodes& nodes, VariableHash& variables,
                                 const Clock& clock) {
  // Run always creates node 0, so a single node means nothing was compiled into it.
  if (nodes.size() < 2) {
    return {};
  }
  return Evaluator(nodes, variables, clock).Evaluate(0);
}

}  // namespace qorvane::harvest
