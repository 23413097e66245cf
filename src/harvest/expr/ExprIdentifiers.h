#pragma once

#include <cstdint>
#include <variant>

#include "harvest/expr/ExprHash.h"
#include "harvest/expr/ExprOperator.h"

namespace qorvane::harvest {

enum class ExprFunction : std::uint8_t { Now, Tick, Case, If, Int, Frac, Str, Pi };

// An upper-cased name is either an operator word or a built-in function.
using ExprIdentifier = std::variant<ExprOp, ExprFunction>;
using IdentifierHash = NameHash<ExprIdentifier>;

// The operator words, then the function names; built once, never changed, so every thread
// may read it.
const IdentifierHash& IdentifierTable();

}  // namespace qorvane::harvest
