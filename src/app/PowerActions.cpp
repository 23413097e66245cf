/*
 * Converts power actions to and from the settings list's index and the command-line names. Every
 * conversion goes by position in one name table, which must follow the enum's order.
 */
#include "app/PowerActions.h"

#include <array>

namespace qorvane::app {
namespace {

constexpr std::array<std::string_view, 5> kNames{"shutdown", "restart", "hibernate", "suspend",
                                                 "monitor-off"};

}  // namespace

std::optional<PowerAction> PowerActionOfIndex(int index) {
  // Negative indexes and indexes past the table give nullopt.
  if (index < 0 || index >= static_cast<int>(kNames.size())) {
    return std::nullopt;
  }
  return static_cast<PowerAction>(index);
}

std::optional<PowerAction> PowerActionOfName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) {
      return static_cast<PowerAction>(i);
    }
  }
  return std::nullopt;
}

std::string_view PowerActionName(PowerAction action) {
  // There is no range check, so the action must be one of the enum's five values.
  return kNames[static_cast<std::size_t>(action)];
}

}  // namespace qorvane::app
