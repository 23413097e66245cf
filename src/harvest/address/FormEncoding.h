#pragma once

#include <string>
#include <string_view>

namespace qorvane::harvest {

// Form-encoding of a text's CP936 bytes: letters, digits and * @ . _ - $ ! ' ( ) are kept, a
// space becomes "+", every other byte "%" and two upper-case hexadecimal digits. A character
// CP936 cannot hold is encoded as "?".
std::string FormEncode(std::string_view text);

// The same encoding of the text's UTF-8 bytes.
std::string Utf8FormEncode(std::string_view text);

// A text's CP936 bytes as they may stand in an address: blanks, control characters and
// bytes above 0x7E become "%" and two upper-case hexadecimal digits, everything else stays.
std::string Cp936AddressText(std::string_view text);

}  // namespace qorvane::harvest
