#pragma once

// The mail password in the desktop's Secret Service (libsecret), one entry per installation.

#include <optional>
#include <string>

namespace qorvane::mail {

// True when stored; error says why not (no service answered, the collection is locked).
bool StoreInSecretService(const std::string& installation, const std::string& password,
                          std::string& error);
// The stored password; nullopt when there is none or no service answered.
std::optional<std::string> LookUpInSecretService(const std::string& installation,
                                                 std::string& error);

}  // namespace qorvane::mail
