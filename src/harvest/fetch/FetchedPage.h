#pragma once

#include <string>

namespace qorvane::harvest {

// A page's body bytes as they arrived, with the Content-Type its server sent (empty when
// none), from which its encoding can be told.
struct FetchedPage {
  std::string body;
  std::string contentType;
};

}  // namespace qorvane::harvest
