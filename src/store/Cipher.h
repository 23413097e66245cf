#pragma once

// The DES text cipher of stored engine fields and built-in texts. Plain texts are UTF-8 in
// the program and enciphered as their CP936 bytes, zero-padded to whole 8-byte blocks (ECB);
// the cipher text is upper-case hex, two digits per byte. A key is the first 8 bytes of the
// key text's CP936 form, zero-padded to 8.
//
// DES with a key the program carries only keeps texts from being read at a glance; it
// protects nothing and must not be used for secrets.

#include <stdexcept>
#include <string>
#include <string_view>

namespace qorvane::store {

class CipherError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws CipherError when the text's CP936 form ends in byte 0: the padding could not be
// told from the text on the way back.
std::string EncipherHex(std::string_view plainText, std::string_view keyText);

// Never fails: the hex text is read two characters at a time (an odd last character is
// ignored; inside a pair, characters that are no hex digit are skipped), a final incomplete
// block is ignored and trailing zero bytes are removed. A text enciphered with another key
// gives meaningless text.
std::string DecipherHex(std::string_view hexText, std::string_view keyText);

// The engine-field cipher; the key is the installation's engine-field key.
std::string EncipherField(std::string_view text, std::string_view engineFieldKey);

// The text itself when it cannot be deciphered, that is when it is not whole blocks of hex
// digits: a template stored in plain text stays usable instead of turning into noise.
std::string DecipherField(std::string_view text, std::string_view engineFieldKey);

// True when the text is the engine-field cipher of a text under this key: whole blocks of hex
// digits whose plain text is well-formed CP936 without control characters other than tab and
// line breaks; the empty text is the cipher of itself. A text enciphered under another key,
// or not enciphered at all, fails.
bool DeciphersAsField(std::string_view text, std::string_view engineFieldKey);

// A built-in text with the key of its group.
std::string DecipherBuiltIn(std::string_view hexText, std::string_view keyText);

}  // namespace qorvane::store
