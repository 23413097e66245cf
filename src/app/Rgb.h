#pragma once

// A 24-bit colour, as the windows of the shell paint and store them.

#include <optional>
#include <string>
#include <string_view>

namespace qorvane::app {

struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kWhite{255, 255, 255};

// A stored colour text: a colour name of the program's table ("clWhite", or "White"), "$"
// and hexadecimal digits, or a decimal number; numbers hold blue in their high byte, red in
// their low one, as the stored settings always had them. nullopt for any other text.
std::optional<Rgb> ParseColourText(std::string_view text);
// The colour as stored: its name when the table has one, else "$00BBGGRR".
std::string ColourText(Rgb colour);

}  // namespace qorvane::app
