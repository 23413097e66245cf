#pragma once

// The list template the wizard derives from the links of a list page: the pattern of the
// first two neighbouring company links whose addresses generalise.

#include <string>
#include <vector>

#include "engines/wizard/PageLinks.h"

namespace qorvane::engines {

struct ListTemplateGuess {
  std::string listTemplate;  // empty when no pair of company links gave one
  std::string companyLink;   // the first link of the pair, as written on the page
};

// A company link is one whose text holds a word of companyWords and is longer than 5 CP936
// bytes. Each company link is tried with the one before it; a pair that does not generalise
// moves on with the later link. The template is kept trimmed, its first "?" escaped.
ListTemplateGuess GuessListTemplate(const std::vector<PageLink>& links,
                                    const std::vector<std::string>& companyWords);

}  // namespace qorvane::engines
