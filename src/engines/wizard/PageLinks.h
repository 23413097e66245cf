#pragma once

// The links of a list page as the template wizard reads them: each link's text with its
// target, and every target met on the way.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qorvane::engines {

struct PageLink {
  std::string text;
  std::string target;  // as written on the page, not resolved
};

struct PageLinks {
  std::vector<PageLink> links;          // in page order
  std::vector<std::string> allTargets;  // in page order, once each time a parameter sets one
};

// Receives one line per text of the page: the text, its link target and the current tag.
using LinkTrace = std::function<void(const std::string& line)>;

// Reads the page's links. Tags named in skippedTags (any letter case; typically inline
// formatting) are passed over, so a link text they split is joined again when its first part
// is at most 5 CP936 bytes long. A link written as href="#" with an onClick handler takes the
// first single-quoted string of the handler that holds a "." or a "?".
PageLinks ExtractLinks(std::string_view page, const std::vector<std::string>& skippedTags,
                       const LinkTrace& trace = {});

}  // namespace qorvane::engines
