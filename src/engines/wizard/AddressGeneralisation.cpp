/*
 * Turns two addresses into one regular expression. Both are cut at separator characters, and the
 * pieces are walked side by side: shared pieces are kept, and up to two differing pieces are
 * replaced with capture groups.
 */
#include "engines/wizard/AddressGeneralisation.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace qorvane::engines {
namespace {

constexpr std::string_view kSeparators = "&./=?_";
constexpr std::string_view kDigitsGroup = R"((\d+))";
constexpr std::string_view kAnyGroup = R"((\S+))";
constexpr int kMostDifferences = 2;

// Every separator is a piece of its own, and so is the text before it, even when empty.
std::vector<std::string_view> Pieces(std::string_view address) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  // Each search starts after the last separator, so two separators in a row leave an empty piece
  // between them: "a//b" gives "a", "/", "", "/", "b".
  for (std::size_t at = address.find_first_of(kSeparators); at != std::string_view::npos;
       at = address.find_first_of(kSeparators, start)) {
    pieces.push_back(address.substr(start, at - start));
    pieces.push_back(address.substr(at, 1));
    start = at + 1;
  }
  // A trailing separator adds no empty piece after it, so "a/" gives only "a" and "/".
  if (start < address.size()) {
    pieces.push_back(address.substr(start));
  }
  return pieces;
}

bool DigitsOnly(std::string_view piece) {
  return std::all_of(piece.begin(), piece.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string GeneraliseAddresses(std::string_view first, std::string_view second) {
  if (first == second) {
    return {};
  }
  const std::vector<std::string_view> firstPieces = Pieces(first);
  const std::vector<std::string_view> secondPieces = Pieces(second);
  if (firstPieces.size() != secondPieces.size()) {
    return {};
  }
  std::string pattern;
  int differences = 0;
  for (std::size_t i = 0; i < firstPieces.size(); ++i) {
    if (firstPieces[i] == secondPieces[i]) {
      pattern += firstPieces[i];
      continue;
    }
    if (++differences > kMostDifferences) {
      return {};
    }
    // For "list_3.html" and "list_12.html", only the third piece differs, "3" against "12", giving
    // "list_(\d+).html".
    pattern += DigitsOnly(firstPieces[i]) && DigitsOnly(secondPieces[i]) ? kDigitsGroup : kAnyGroup;
  }
  return pattern;
}

}  // namespace qorvane::engines
