#pragma once

// The list-page address pattern the wizard derives for the analysed list page, from the
// page's next-page link, from another link to the same page, or from an address the user
// types.

#include <functional>
#include <string>
#include <string_view>

#include "engines/wizard/PageLinks.h"

namespace qorvane::engines {

// Asks the user for the address of the next list page; empty when cancelled.
using NextPageQuestion = std::function<std::string()>;

// The pattern from the first link whose text reads like a pager ("下页", "下一页", "2", "3")
// that gives one; else from the first link target that continues the page's own name
// (PageNameOf) and is neither that name nor the page's address; else from the address the
// question gives, which may be empty.
std::string FindListPagePattern(std::string_view pageAddress, const PageLinks& found,
                                const NextPageQuestion& askNextPage);

}  // namespace qorvane::engines
