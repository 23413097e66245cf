#pragma once

// A look at a pattern's text before it is compiled: whether it can backtrack heavily (and so
// needs a time check while it runs), and where such a check can sit so that every match
// attempt passes it without slowing down the search for where an attempt may start.

#include <cstddef>
#include <string_view>

namespace qorvane::harvest {

struct PatternShape {
  // True when the pattern repeats a group, refers back to a group, recurses, holds two or
  // more repeats, or uses syntax the scan does not follow (extended mode, verbs).
  bool mayBacktrackHeavily = false;
  // Bytes of plain literal text the pattern starts with, never ending in a character that a
  // quantifier repeats; 0 when the pattern has alternatives at its top level or syntax the
  // scan does not follow.
  std::size_t literalPrefix = 0;
};

PatternShape AnalysePattern(std::string_view pattern);

}  // namespace qorvane::harvest
