/*
 * Converts an address box between its "^"-joined text and a list of addresses, and appends typed
 * addresses while refusing blanks and duplicates that differ only in letter case.
 */
#include "engines/authoring/AddressList.h"

#include <algorithm>

#include "base/Strings.h"

namespace qorvane::engines {

std::vector<std::string> SplitAddressList(std::string_view box) {
  if (box.empty()) {
    return {};
  }
  std::vector<std::string> addresses = text::Split(box, "^");
  // Only the last item is checked, so an empty item between two "^" stays in the list.
  if (addresses.back().empty()) {
    addresses.pop_back();
  }
  return addresses;
}

std::string JoinAddressList(const std::vector<std::string>& addresses) {
  return text::Join(addresses, "^");
}

std::optional<std::string> AddTypedAddress(std::vector<std::string>& addresses,
                                           std::string_view typed) {
  const std::string_view address = text::TrimControl(typed);
  if (address.empty()) {
    return kEmptyAddress;
  }
  if (std::any_of(addresses.begin(), addresses.end(), [address](const std::string& listed) {
        return text::EqualsIgnoreCase(listed, address);
      })) {
    return kAddressListed;
  }
  addresses.emplace_back(address);
  return std::nullopt;
}

}  // namespace qorvane::engines
