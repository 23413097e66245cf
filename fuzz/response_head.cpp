// Any received bytes must give a head without a crash; a complete head must not depend on
// what follows its empty line; any Retry-After value must give a wait of no less than zero, or
// none.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "harvest/fetch/ResponseHead.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using qorvane::harvest::ParseResponseHead;
  using qorvane::harvest::ResponseHead;
  const std::string_view received(reinterpret_cast<const char*>(data), size);
  const ResponseHead head = ParseResponseHead(received);
  if (head.complete) {
    if (received.find('\n') == std::string_view::npos) {
      std::abort();
    }
    if (!(ParseResponseHead(std::string(received) + "Content-Length: 1\r\n\r\n") == head)) {
      std::abort();
    }
  }
  if (!head.retryAfter.empty()) {
    const auto wait =
        qorvane::harvest::RetryAfterWait(head.retryAfter, std::chrono::system_clock::now());
    if (wait && wait->count() < 0) {
      std::abort();
    }
  }
  return 0;
}
