/*
 * Splits a field template at "||" into alternatives when it is built, then tries them in order on
 * each page and returns the first non-empty value. An alternative that contains kSplitMarker is
 * kept as literal text for GetMatchMB2. Every other alternative is compiled through the shared
 * PatternCache for GetMatchMB.
 */
#include "harvest/template/FieldMatcher.h"

#include <utility>

#include "harvest/template/PatternCache.h"
#include "harvest/template/TemplateMatch.h"
#include "harvest/template/TemplateText.h"

namespace qorvane::harvest {

FieldMatcher::FieldMatcher(std::string_view templateText, PatternCache& patterns) {
  for (std::string& piece : SplitText(templateText, "||")) {
    Alternative alternative;
    // The marker position is taken from the piece before the piece is moved into literal.
    if (const std::size_t marker = piece.find(kSplitMarker); marker != std::string::npos) {
      alternative.markerPos = marker;
      alternative.literal = std::move(piece);
    } else {
      alternative.pattern = patterns.Get(piece);
    }
    alternatives_.push_back(std::move(alternative));
  }
}

std::string FieldMatcher::Match(std::string_view page, std::size_t maxLength) const {
  if (page.empty()) {
    return {};
  }
  for (const Alternative& alternative : alternatives_) {
    std::string value = alternative.pattern ? GetMatchMB(page, *alternative.pattern, maxLength)
                                            : GetMatchMB2(page, alternative.literal, maxLength,
                                                          alternative.markerPos);
    // An empty result falls through to the next alternative, so a match that yields empty text
    // cannot end the search.
    if (!value.empty()) {
      return value;
    }
  }
  return {};
}

std::string GetMatch(std::string_view page, std::string_view fieldTemplate, std::size_t maxLength,
                     PatternCache& patterns) {
  return FieldMatcher(fieldTemplate, patterns).Match(page, maxLength);
}

}  // namespace qorvane::harvest
