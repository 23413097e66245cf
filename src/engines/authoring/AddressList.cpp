#include "engines/authoring/AddressList.h"

#include "base/Strings.h"

namespace qorvane::engines {

std::vector<std::string> SplitAddressList(std::string_view box) {
  if (box.empty()) {
    return {};
  }
  std::vector<std::string> addresses = text::Split(box, "^");
  if (addresses.back().empty()) {
    addresses.pop_back();
  }
  return addresses;
}

std::string JoinAddressList(const std::vector<std::string>& addresses) {
  return text::Join(addresses, "^");
}

}  // namespace qorvane::engines
