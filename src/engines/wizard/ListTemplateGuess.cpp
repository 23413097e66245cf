/*
 * Walks the page's links once, remembering the last company link, and generalises its target with
 * the next company link's target. The first pair that gives a pattern is trimmed, escaped and
 * returned with the earlier link of the pair.
 */
#include "engines/wizard/ListTemplateGuess.h"

#include <algorithm>
#include <cstddef>

#include "base/Cp936.h"
#include "base/Strings.h"
#include "engines/wizard/AddressGeneralisation.h"

namespace qorvane::engines {
namespace {

// Shorter texts are rarely a company's name.
constexpr std::size_t kShortestName = 6;

bool IsCompanyLink(const PageLink& link, const std::vector<std::string>& companyWords) {
  return text::Cp936Length(link.text) >= kShortestName &&
         std::any_of(companyWords.begin(), companyWords.end(), [&link](const std::string& word) {
           // An empty word is skipped, since find("") matches at 0 in every text.
           return !word.empty() && link.text.find(word) != std::string::npos;
         });
}

std::string WithFirstQuestionMarkEscaped(std::string pattern) {
  const std::size_t mark = pattern.find('?');
  if (mark != std::string::npos) {
    // E.g. "show.asp?id=(\d+)" becomes "show.asp\?id=(\d+)"; any later marks are left as they are.
    pattern.insert(mark, 1, '\\');
  }
  return pattern;
}

}  // namespace

ListTemplateGuess GuessListTemplate(const std::vector<PageLink>& links,
                                    const std::vector<std::string>& companyWords) {
  const PageLink* previous = nullptr;
  for (const PageLink& link : links) {
    if (!IsCompanyLink(link, companyWords)) {
      continue;
    }
    if (previous != nullptr) {
      const std::string pattern = GeneraliseAddresses(previous->target, link.target);
      if (!pattern.empty()) {
        return {WithFirstQuestionMarkEscaped(std::string(text::TrimControl(pattern))),
                previous->target};
      }
    }
    // The pointer stays valid because links is not changed during the loop. Non-company links
    // between two company links do not break the pair.
    previous = &link;
  }
  return {};
}

}  // namespace qorvane::engines
