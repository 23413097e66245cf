#pragma once

// Small text helpers shared by every subsystem. All work on UTF-8 text byte-wise; none of
// them needs to know about characters beyond ASCII.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qorvane::text {

// Removes leading and trailing blanks and control characters (every byte up to 0x20).
std::string_view TrimControl(std::string_view text);

std::string ToUpperAscii(std::string_view text);
std::string ToLowerAscii(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);

// Replaces every occurrence of from (non-empty) by to, scanning left to right.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// Splits at every separator; an empty text gives one empty part.
std::vector<std::string> Split(std::string_view text, std::string_view separator);
std::string Join(const std::vector<std::string>& parts, std::string_view separator);

// A decimal integer with optional sign and surrounding blanks; nullopt for anything else or
// a value out of range.
std::optional<std::int64_t> ParseInteger(std::string_view text);

}  // namespace qorvane::text
