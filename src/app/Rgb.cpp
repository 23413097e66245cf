/*
 * Converts colours to and from their stored text: a name from a sixteen-entry table, with or
 * without its two-letter prefix, or a number packed as 0xBBGGRR, written in decimal or in
 * hexadecimal after '$'. ParseColourText tries the names first and only then a number. ColourText
 * writes the table name when the colour matches an entry exactly, otherwise the hexadecimal form,
 * so for components 0 to 255 its output parses back to the same colour.
 */
#include "app/Rgb.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>

#include "base/Strings.h"

namespace qorvane::app {
namespace {

struct NamedColour {
  const char* name;
  Rgb colour;
};

constexpr std::array<NamedColour, 16> kNamedColours{{
    {"clBlack", {0, 0, 0}},
    {"clMaroon", {128, 0, 0}},
    {"clGreen", {0, 128, 0}},
    {"clOlive", {128, 128, 0}},
    {"clNavy", {0, 0, 128}},
    {"clPurple", {128, 0, 128}},
    {"clTeal", {0, 128, 128}},
    {"clGray", {128, 128, 128}},
    {"clSilver", {192, 192, 192}},
    {"clRed", {255, 0, 0}},
    {"clLime", {0, 255, 0}},
    {"clYellow", {255, 255, 0}},
    {"clBlue", {0, 0, 255}},
    {"clFuchsia", {255, 0, 255}},
    {"clAqua", {0, 255, 255}},
    {"clWhite", {255, 255, 255}},
}};

// Numbers above this are refused, so only three bytes ever carry colour: "$1000000" fails.
constexpr std::uint32_t kColourMask = 0xFFFFFF;

std::optional<std::uint32_t> ParseNumber(std::string_view text, int base) {
  std::uint32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, base);
  // from_chars must consume every character, so "12x" or "-5" is refused.
  if (text.empty() || error != std::errc() || stop != end || value > kColourMask) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<Rgb> ParseColourText(std::string_view text) {
  text = text::TrimControl(text);
  for (const NamedColour& named : kNamedColours) {
    const std::string_view name(named.name);
    // Matches with or without the first two characters, ignoring case: "clRed", "RED" and "red"
    // all give {255, 0, 0}.
    if (text::EqualsIgnoreCase(text, name) || text::EqualsIgnoreCase(text, name.substr(2))) {
      return named.colour;
    }
  }
  const std::optional<std::uint32_t> number =
      text.starts_with('$') ? ParseNumber(text.substr(1), 16) : ParseNumber(text, 10);
  if (!number) {
    return std::nullopt;
  }
  // The low byte is red: 255 gives pure red, and 16711680 (0xFF0000) gives pure blue.
  return Rgb{static_cast<int>(*number & 0xFF), static_cast<int>((*number >> 8) & 0xFF),
             static_cast<int>((*number >> 16) & 0xFF)};
}

std::string ColourText(Rgb colour) {
  for (const NamedColour& named : kNamedColours) {
    if (named.colour == colour) {
      return named.name;
    }
  }
  std::array<char, 16> text{};
  // Blue is printed first, so {255, 128, 0} becomes "$000080FF".
  std::snprintf(text.data(), text.size(), "$00%02X%02X%02X", colour.blue & 0xFF,
                colour.green & 0xFF, colour.red & 0xFF);
  return text.data();
}

}  // namespace qorvane::app
