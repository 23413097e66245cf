#pragma once

#include <stdexcept>
#include <string>

namespace qorvane::records {

// A favourites command refused for its input; what() is the message shown to the user.
class FavouritesError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace qorvane::records
