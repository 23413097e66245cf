#pragma once

// The wizard's check of a list-page address pattern and a list template together: pages 1
// and 3 of the pattern are different pages, each with at least 4 company links.

#include <optional>
#include <string>
#include <string_view>

#include "engines/authoring/EditorFetch.h"

namespace qorvane::engines {

// The last company link of page 3 (the template's whole match) when the check passes;
// nullopt when a page cannot be made or fetched, page 3 repeats page 1, or a page holds
// fewer than 4 matches. Pages are fetched through the internet library and decoded by bm.
std::optional<std::string> CheckListTemplates(std::string_view pagePattern,
                                              std::string_view listTemplate, const PageFetch& fetch,
                                              int bm);

}  // namespace qorvane::engines
