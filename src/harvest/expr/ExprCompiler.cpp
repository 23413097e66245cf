/*
 * Turns expression text into an ExprNodes tree by operator-precedence parsing. Compiler pulls
 * tokens from ExprTokenizer, keeps finished subtrees as node indices on an operand stack and keeps
 * operators and open brackets on a pending stack. An incoming binary operator first reduces
 * pending operators of equal or higher precedence; a closing bracket reduces down to its bracket,
 * whose operands above its recorded base become its children. Node 0 is a root group made first,
 * and Finish attaches the remaining top-level operands to it. Stack sizes, children per node and
 * depth are checked as each node is built.
 */
#include "harvest/expr/ExprCompiler.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "base/Strings.h"
#include "harvest/expr/ExprTokenizer.h"
#include "harvest/expr/ExpressionError.h"

namespace qorvane::harvest {
namespace {

// Bounds on the two stacks, on each node's child list and on tree depth; the error texts below
// spell out these same numbers.
constexpr std::size_t kMaxPendingOperands = 100;
constexpr std::size_t kMaxPendingOperators = 100;
constexpr int kMaxChildren = 200;
constexpr int kMaxDepth = 100;

// Every kind except Operator marks a bracket level, which owns the operands pushed after it.
enum class PendingKind : std::uint8_t {
  Operator,
  Group,     // "(" x, ... ")"
  Call,      // name "(" arguments ")"
  Element,   // name "[" i "]"
  Indirect,  // "[" x "]"
  Root,
};

struct Pending {
  PendingKind kind = PendingKind::Operator;
  ExprOp op = ExprOp::None;
  std::size_t position = 0;     // in the source, for error texts
  int node = -1;                // the identifier node of a call or element access
  std::size_t operandBase = 0;  // brackets: operands below it belong to outer levels
  bool armed = false;           // "?": its ":" has come
};

// position counts from 0 but is reported from 1, so an error at the first character reads
// "character 1".
[[noreturn]] void SyntaxError(std::string_view what, std::size_t position) {
  throw ExpressionError("Syntax error at character " + std::to_string(position + 1) + ": " +
                        std::string(what));
}

// Operator precedence parsing with an operand stack and an operator stack. The items of a
// bracket are the operands left above its base; commas only separate them.
class Compiler {
 public:
  explicit Compiler(std::string_view text) : text_(text), tokens_(text) {}

  // The loop stops at the first token that ends the expression; anything after it is never read.
  ExprNodes Run() {
    // The root group is created first so that it is index 0, where Finish appends the top-level
    // operands.
    nodes_.emplace_back().op = ExprOp::OpenParen;
    // The Root entry is never popped, so pending_.back() is always valid and BracketBase always
    // finds a bracket with base 0.
    pending_.push_back({.kind = PendingKind::Root});
    for (ExprToken token = tokens_.Next(); !token.EndsExpression(); token = tokens_.Next()) {
      switch (token.type) {
        case ExprTokenType::Literal:
          Literal(std::move(token));
          break;
        case ExprTokenType::Name:
          Name(token);
          break;
        case ExprTokenType::Operator:
          Operator(token);
          break;
        case ExprTokenType::End:
          break;
      }
    }
    Finish();
    return std::move(nodes_);
  }

 private:
  // Allowed only where an operand is expected, so "1 2" fails with "operator expected" at the 2.
  void Literal(ExprToken token) {
    RequireOperandPlace(token.start);
    ExprNode node;
    node.tokenKind = ExprTokenKind::Operand;
    node.operandType = token.operandType;
    node.value = std::move(token.value);
    node.start = token.start;
    node.length = token.length;
    PushOperand(AddNode(std::move(node)));
  }

  // Joins "a::b::c" into one identifier spanning from the first name to the end of the last. A
  // following "(" makes it a call and a following "[" an element access; either way the identifier
  // node itself becomes the bracket, so the arguments become its children.
  void Name(const ExprToken& token) {
    RequireOperandPlace(token.start);
    std::size_t end = token.start + token.length;
    while (tokens_.Peek().Is(ExprOp::NameJoin)) {
      tokens_.Next();
      const ExprToken joined = tokens_.Next();
      if (joined.EndsExpression()) {
        SyntaxError("name expected after \"::\"", joined.start);
      }
      end = joined.start + joined.length;
    }
    ExprNode node;
    node.tokenKind = ExprTokenKind::Identifier;
    node.start = token.start;
    node.length = end - token.start;
    // Upper-cased so that names match regardless of ASCII letter case; the evaluator upper-cases
    // computed names the same way.
    node.text = text::ToUpperAscii(text_.substr(node.start, node.length));
    const ExprToken& next = tokens_.Peek();
    if (next.Is(ExprOp::OpenParen) || next.Is(ExprOp::OpenBracket)) {
      const bool call = next.Is(ExprOp::OpenParen);
      const std::size_t position = next.start;
      // Consumes the bracket that Peek only looked at.
      tokens_.Next();
      node.operandType = call ? ExprOperandType::FunctionName : ExprOperandType::VariableName;
      node.op = call ? ExprOp::OpenParen : ExprOp::OpenBracket;
      OpenBracket(call ? PendingKind::Call : PendingKind::Element, position,
                  AddNode(std::move(node)));
      return;
    }
    node.operandType = ExprOperandType::VariableName;
    PushOperand(AddNode(std::move(node)));
  }

  void Operator(const ExprToken& token) {
    ExprOp op = token.op;
    switch (op) {
      case ExprOp::OpenParen:
      case ExprOp::OpenBracket:
        RequireOperandPlace(token.start);
        OpenBracket(op == ExprOp::OpenParen ? PendingKind::Group : PendingKind::Indirect,
                    token.start, -1);
        return;
      case ExprOp::CloseParen:
      case ExprOp::CloseBracket:
        CloseBracket(op == ExprOp::CloseParen, token.start);
        return;
      case ExprOp::Comma:
        Comma(token.start);
        return;
      case ExprOp::NameJoin:
        // SyntaxError never returns, so this case does not fall through into default.
        SyntaxError("name expected before \"::\"", token.start);
      default:
        break;
    }
    // In operand position + and - are signs, so "-3" and "2*-3" get Minus rather than Sub.
    if (expectOperand_ && (op == ExprOp::Add || op == ExprOp::Sub)) {
      op = op == ExprOp::Add ? ExprOp::Plus : ExprOp::Minus;
    }
    // A prefix operator reduces nothing yet; it waits for its operand and is reduced later by a
    // lower or equal operator, a closing bracket or Finish.
    if (IsUnaryOp(op)) {
      RequireOperandPlace(token.start);
      PushPending({.op = op, .position = token.start});
      // Clearing afterOpen_ makes "(-)" fail with "operand expected" instead of passing as an
      // empty bracket.
      afterOpen_ = false;
      return;
    }
    RequireOperatorPlace(token.start);
    // Using >= makes equal precedence left-associative: in "a-b-c", a-b is reduced before the
    // second "-" is pushed.
    ReduceWhile(Precedence(op));
    Pending& top = pending_.back();
    // A ":" right above a pending "?" arms it, so a later comma is not taken as its ":".
    if (op == ExprOp::Colon && top.kind == PendingKind::Operator && top.op == ExprOp::Question) {
      top.armed = true;
    }
    PushPending({.op = op, .position = token.start});
    expectOperand_ = true;
    afterOpen_ = false;
  }

  void Comma(std::size_t position) {
    RequireOperatorPlace(position);
    // Reduces everything that binds tighter than a comma before deciding whether the comma is a
    // ":" or separates items.
    ReduceWhile(Precedence(ExprOp::Comma));
    Pending& top = pending_.back();
    if (top.kind == PendingKind::Operator && top.op == ExprOp::Question && !top.armed) {
      // "c ? a, b" reads as "c ? a : b".
      top.armed = true;
      PushPending({.op = ExprOp::Colon, .position = position});
    } else {
      // Reducing to the bracket leaves the finished item as one operand above the bracket's base,
      // ready to become one of its children.
      ReduceToBracket();
    }
    expectOperand_ = true;
    afterOpen_ = false;
  }

  void OpenBracket(PendingKind kind, std::size_t position, int node) {
    // operandBase records the stack height, so the operands pushed after this point are this
    // bracket's items.
    PushPending(
        {.kind = kind, .position = position, .node = node, .operandBase = operands_.size()});
    expectOperand_ = true;
    // afterOpen_ lets "()" and "f()" close with no operand inside.
    afterOpen_ = true;
  }

  void CloseBracket(bool paren, std::size_t position) {
    // Rejects "(1+)" and "f(1,)" while letting an empty "()" through.
    if (expectOperand_ && !afterOpen_) {
      SyntaxError("operand expected", position);
    }
    // Reducing first leaves the innermost bracket on top for the checks below.
    ReduceToBracket();
    const PendingKind kind = pending_.back().kind;
    // Only the root is left, as in "1)".
    if (kind == PendingKind::Root) {
      SyntaxError("closing bracket without opening bracket", position);
    }
    // Group and Call were opened by "(", Element and Indirect by "[", so "(1]" is rejected.
    const bool openedByParen = kind == PendingKind::Group || kind == PendingKind::Call;
    if (openedByParen != paren) {
      SyntaxError("brackets do not match", position);
    }
    FinishBracket();
  }

  // The open bracket on top takes the operands above its base as its items.
  void FinishBracket() {
    // Copied because pop_back destroys the entry.
    const Pending bracket = pending_.back();
    pending_.pop_back();
    int node = bracket.node;
    // Group and Indirect brackets have no identifier node, so a new one is made; calls and element
    // accesses reuse their identifier node.
    if (node < 0) {
      ExprNode group;
      group.op = bracket.kind == PendingKind::Group ? ExprOp::OpenParen : ExprOp::OpenBracket;
      group.start = bracket.position;
      group.length = 1;
      node = AddNode(std::move(group));
    }
    for (std::size_t i = bracket.operandBase; i < operands_.size(); ++i) {
      AppendChild(node, operands_[i]);
    }
    // The items now hang under the bracket node, which replaces them on the stack as a single
    // operand.
    operands_.resize(bracket.operandBase);
    PushOperand(node);
  }

  // The end of the text (or the first ";") closes every bracket still open.
  void Finish() {
    // A trailing operator such as "1+" is reported at the end of the text.
    if (expectOperand_ && !afterOpen_) {
      SyntaxError("operand expected", text_.size());
    }
    ReduceToBracket();
    // Brackets still open are closed implicitly, so "f(1, 2" compiles like "f(1, 2)".
    while (pending_.back().kind != PendingKind::Root) {
      FinishBracket();
      ReduceToBracket();
    }
    // Several top-level items, such as "a=1, b=2", all become children of the root.
    for (const int operand : operands_) {
      AppendChild(0, operand);
    }
  }

  void ReduceWhile(int precedence) {
    while (pending_.back().kind == PendingKind::Operator &&
           Precedence(pending_.back().op) >= precedence) {
      Reduce();
    }
  }

  void ReduceToBracket() {
    while (pending_.back().kind == PendingKind::Operator) {
      Reduce();
    }
  }

  // Pops one operator and combines its one or two operands into a node, left operand first.
  void Reduce() {
    const Pending entry = pending_.back();
    pending_.pop_back();
    const std::size_t needed = IsUnaryOp(entry.op) ? 1 : 2;
    // Operands below the innermost bracket's base belong to outer levels and must not be taken.
    if (operands_.size() < BracketBase() + needed) {
      SyntaxError("operand expected", entry.position);
    }
    const int right = operands_.back();
    operands_.pop_back();
    if (needed == 1) {
      PushOperand(MakeOperatorNode(entry, {right}));
      return;
    }
    const int left = operands_.back();
    operands_.pop_back();
    const ExprNode& leftNode = nodes_[static_cast<std::size_t>(left)];
    // Repeats of a chain operator are flattened: "a+b+c" becomes one Add node with three children
    // instead of nested pairs, which keeps depth low.
    if (IsChainOp(entry.op) && leftNode.tokenKind == ExprTokenKind::Operator &&
        leftNode.op == entry.op) {
      AppendChild(left, right);
      PushOperand(left);
      return;
    }
    PushOperand(MakeOperatorNode(entry, {left, right}));
  }

  int MakeOperatorNode(const Pending& entry, std::initializer_list<int> children) {
    ExprNode node;
    node.op = entry.op;
    node.start = entry.position;
    const int index = AddNode(std::move(node));
    for (const int child : children) {
      AppendChild(index, child);
    }
    return index;
  }

  std::size_t BracketBase() const {
    const auto bracket = std::find_if(pending_.rbegin(), pending_.rend(), [](const Pending& p) {
      return p.kind != PendingKind::Operator;
    });
    return bracket->operandBase;  // the root is always there
  }

  int AddNode(ExprNode node) {
    nodes_.push_back(std::move(node));
    return static_cast<int>(nodes_.size() - 1);
  }

  // Links the child at the tail through lastChild, so appending takes constant time.
  void AppendChild(int parentIndex, int child) {
    ExprNode& parent = nodes_[static_cast<std::size_t>(parentIndex)];
    // The check comes before linking: a 200th child is accepted, a 201st raises.
    if (parent.childCount >= kMaxChildren) {
      throw ExpressionError("Expression too complex: more than 200 operands in one place");
    }
    if (parent.lastChild < 0) {
      parent.firstChild = child;
    } else {
      nodes_[static_cast<std::size_t>(parent.lastChild)].nextSibling = child;
    }
    parent.lastChild = child;
    ++parent.childCount;
    // Children are finished subtrees when appended, so the depth computed here is final, e.g. a
    // node over a leaf of depth 0 gets depth 1.
    parent.depth = std::max(parent.depth, nodes_[static_cast<std::size_t>(child)].depth + 1);
    if (parent.depth > kMaxDepth) {
      throw ExpressionError("Expression nested too deeply");
    }
  }

  void PushOperand(int node) {
    if (operands_.size() >= kMaxPendingOperands) {
      throw ExpressionError("Expression too complex: more than 100 pending operands");
    }
    operands_.push_back(node);
    // After any operand the next token must be an operator, a comma or a closing bracket.
    expectOperand_ = false;
    afterOpen_ = false;
  }

  void PushPending(Pending entry) {
    // The root sits in the vector too, so > allows 100 entries above it.
    if (pending_.size() > kMaxPendingOperators) {  // the root is not counted
      throw ExpressionError("Expression too complex: more than 100 pending operators");
    }
    pending_.push_back(entry);
  }

  void RequireOperandPlace(std::size_t position) const {
    if (!expectOperand_) {
      SyntaxError("operator expected", position);
    }
  }

  void RequireOperatorPlace(std::size_t position) const {
    if (expectOperand_) {
      SyntaxError("operand expected", position);
    }
  }

  std::string_view text_;
  ExprTokenizer tokens_;
  ExprNodes nodes_;
  std::vector<int> operands_;
  std::vector<Pending> pending_;
  bool expectOperand_ = true;  // the next token must begin an operand
  bool afterOpen_ = true;      // nothing since the last opening bracket (or the start)
};

}  // namespace

ExprNodes CompileExpression(std::string_view text) {
  // The length is checked before any tokenizing, so an oversized text is rejected even if a ";"
  // comes early.
  if (text.size() > kMaxExpressionBytes) {
    throw ExpressionError("Expression longer than " + std::to_string(kMaxExpressionBytes) +
                          " bytes");
  }
  return Compiler(text).Run();
}

}  // namespace qorvane::harvest
