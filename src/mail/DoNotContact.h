#pragma once

// The do-not-contact list of the mail merge (table mailblock of the company store): whole
// addresses, and domains that stand for every address at them and at their subdomains.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Clock.h"
#include "store/Stores.h"

namespace qorvane::mail {

// The entry the text stands for, trimmed and in lower case: an address that passes
// IsMailAddress, or a domain (a leading "@" dropped) holding a dot; nullopt for anything else.
std::optional<std::string> DoNotContactEntry(std::string_view text);

// Adds the entry of the text; false, adding nothing, when the text is no address or domain.
// An entry already on the list stays as it is.
bool AddToDoNotContact(const store::Stores& stores, std::string_view text, const Clock& clock);

// Takes the entry of the text off the list; false when it was not there.
bool RemoveFromDoNotContact(const store::Stores& stores, std::string_view text);

// The entries in the order of their text.
std::vector<std::string> DoNotContactEntries(const store::Stores& stores);

// True when the address, or its domain or a domain above it, is on the list.
bool IsDoNotContact(const store::Stores& stores, std::string_view address);

}  // namespace qorvane::mail
