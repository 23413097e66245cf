#pragma once

// A field template guessed from a page by the label words of the field: the text from the
// first label found up to the value after it, the value replaced by a capture group.

#include <string>
#include <string_view>

namespace qorvane::engines {

// Longest template made from the text nodes after a label, in CP936 bytes.
inline constexpr std::size_t kKeywordTemplateLimit = 500;

// The template for the first of the ","-separated keywords that leads to one on the page;
// empty when none does. Positions and lengths count CP936 bytes.
std::string TemplateFromKeywords(std::string_view page, std::string_view keywords);

}  // namespace qorvane::engines
