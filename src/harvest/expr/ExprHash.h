#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "harvest/expr/ExpressionError.h"

namespace qorvane::harvest {

class EHashInvalidKeyError : public ExpressionError {
 public:
  using ExpressionError::ExpressionError;
};

class EHashFindError : public ExpressionError {
 public:
  using ExpressionError::ExpressionError;
};

// The evaluator's name tables: non-empty texts mapped to values. Keys are taken as given;
// the evaluator upper-cases names before it comes here.
template <typename Value>
class NameHash {
 public:
  // Setting an existing key replaces its value.
  void Set(std::string_view key, Value value) {
    if (key.empty()) {
      throw EHashInvalidKeyError("Key cannot be an empty string");
    }
    items_.insert_or_assign(std::string(key), std::move(value));
  }

  // Null when the key is not there.
  const Value* Find(std::string_view key) const {
    const auto found = items_.find(std::string(key));
    return found == items_.end() ? nullptr : &found->second;
  }

  const Value& Get(std::string_view key) const {
    if (const Value* value = Find(key)) {
      return *value;
    }
    throw EHashFindError("Key \"" + std::string(key) + "\" not found");
  }

 private:
  std::unordered_map<std::string, Value> items_;
};

}  // namespace qorvane::harvest
