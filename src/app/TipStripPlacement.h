#pragma once

// Where the search tip strip opens and in which label colour, from its stored settings
// (tipleft, tipTop, fontcolor) and the screen.

#include <optional>
#include <string>

#include "app/Rgb.h"

namespace qorvane::app {

inline constexpr int kTipStripWidth = 212;
inline constexpr int kTipStripHeight = 21;
inline constexpr int kTipStripDefaultTop = 10;
inline constexpr int kTipStripRightGap = 20;

// The stored texts; nullopt where the store has no row.
struct TipStripStored {
  std::optional<std::string> left;
  std::optional<std::string> top;
  std::optional<std::string> colour;
};

struct TipStripPlace {
  int left = 0;
  int top = 0;
  Rgb colour = kWhite;
};

// The strip's design place: near the top right corner of the screen.
TipStripPlace DesignTipStripPlace(int screenWidth);

// Any text that is no number (or no colour) puts back the design place and white; a stored
// left or top outside the screen keeps that coordinate of the design place.
TipStripPlace PlaceTipStrip(const TipStripStored& stored, int screenWidth, int screenHeight);

}  // namespace qorvane::app
