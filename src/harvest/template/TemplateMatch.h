#pragma once

// The matching operations of the template language. Lengths are CP936 byte counts.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qorvane::harvest {

class Pattern;
class PatternCache;

// The marker between the literal start text and end text of a field alternative.
inline constexpr std::string_view kSplitMarker = "(:SP:)";

// Group 1 of every match, each cleaned to maxLength, joined by "^"; a match whose value
// cleans to nothing still holds its place.
std::string GetMatchMB(std::string_view page, const Pattern& pattern, std::size_t maxLength);

// The cleaned text between the first occurrence of the start text (before the marker at
// markerPos) and the first occurrence of the end text after it.
std::string GetMatchMB2(std::string_view page, std::string_view alternative, std::size_t maxLength,
                        std::size_t markerPos);

// The cleaned cell chosen by the first "||" piece of the index template that is a valid
// cell number (from 0).
std::string GetMatchMB3(const std::vector<std::string>& cells, std::string_view indexTemplate,
                        std::size_t maxLength);

}  // namespace qorvane::harvest
