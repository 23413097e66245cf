/*
 * Works out where the search tip strip opens and in which colour. It starts from the design place,
 * and the stored left, top and colour texts change it only when every stored text parses. A text
 * with no row counts as its design value.
 */
#include "app/TipStripPlacement.h"

#include <limits>

#include "base/Strings.h"

namespace qorvane::app {
namespace {

// Parses into 64 bits first, so that a number outside the int range is refused rather than cut
// down.
std::optional<int> ParseCoordinate(const std::string& text) {
  const std::optional<std::int64_t> value = text::ParseInteger(text);
  if (!value || *value < std::numeric_limits<int>::min() ||
      *value > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(*value);
}

}  // namespace

TipStripPlace DesignTipStripPlace(int screenWidth) {
  // For example, a screen 1920 wide gives a left of 1920 - 212 - 20 = 1688, a top of 10, and
  // white.
  return {screenWidth - kTipStripWidth - kTipStripRightGap, kTipStripDefaultTop, kWhite};
}

TipStripPlace PlaceTipStrip(const TipStripStored& stored, int screenWidth, int screenHeight) {
  TipStripPlace place = DesignTipStripPlace(screenWidth);
  const std::optional<int> left =
      stored.left ? ParseCoordinate(*stored.left) : std::optional<int>(place.left);
  const std::optional<int> top =
      stored.top ? ParseCoordinate(*stored.top) : std::optional<int>(place.top);
  const std::optional<Rgb> colour =
      stored.colour ? ParseColourText(*stored.colour) : std::optional<Rgb>(kWhite);
  if (!left || !top || !colour) {
    return place;
  }
  place.colour = *colour;
  // The bounds are strict: a stored top of 0, or one equal to screenHeight, keeps the design top,
  // while the colour is taken either way.
  if (*top > 0 && *top < screenHeight) {
    place.top = *top;
  }
  if (*left > 0 && *left < screenWidth) {
    place.left = *left;
  }
  return place;
}

}  // namespace qorvane::app
