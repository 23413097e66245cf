// Any text must either evaluate or raise ExpressionError: no crash, no hang, no other error.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "harvest/expr/EvalExpression.h"
#include "harvest/expr/ExpressionError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view expression(reinterpret_cast<const char*>(data), size);
  try {
    qorvane::harvest::EvalExpression(expression);
  } catch (const qorvane::harvest::ExpressionError&) {
  }
  return 0;
}
