#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qorvane::mail {

// The address check of the send dialog: the text holds "@" and "."; the first "." comes at
// least two characters after the first "@".
bool IsMailAddress(std::string_view text);

// True when the address can go into an SMTP command and a header line as it is: no blank,
// control character, angle bracket, quote, comma or semicolon.
bool IsPlainAddress(std::string_view address);

// The addresses of a recipient field, separated by "," or ";", trimmed, empty ones left out.
std::vector<std::string> AddressList(std::string_view field);

}  // namespace qorvane::mail
