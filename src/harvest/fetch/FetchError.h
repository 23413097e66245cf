#pragma once

#include <stdexcept>

namespace qorvane::harvest {

// A fetch could not even start (no session or socket could be made); the page is failed.
class FetchError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace qorvane::harvest
