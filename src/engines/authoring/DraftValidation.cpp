/*
 * Checks an engine draft box by box and returns the first problem, naming the page and box to
 * focus. The order is: name, then list address (empty, line breaks, schemes), start page, page
 * count and how the two relate. BoxNumber turns a number box into an int, reading an empty box as
 * 0.
 */
#include "engines/authoring/DraftValidation.h"

#include <limits>

#include "base/Strings.h"
#include "engines/authoring/AddressList.h"
#include "harvest/address/UrlScheme.h"

namespace qorvane::engines {
namespace {

DraftProblem OnEnginePage(const char* message, EditorBox box) {
  return {message, EditorPage::Engine, box};
}

// A line break would end the request line of a fetch, and another scheme is never fetched:
// either way the engine could not harvest a single page.
std::optional<DraftProblem> CheckListAddresses(std::string_view box) {
  // The line-break search runs on the whole trimmed box, before it is split into addresses.
  if (box.find_first_of("\r\n") != std::string_view::npos) {
    return OnEnginePage(kListAddressLineBreak, EditorBox::ListAddress);
  }
  for (const std::string& address : SplitAddressList(box)) {
    // Each address is trimmed before its scheme is checked, and the first one with another scheme
    // ends the check.
    if (harvest::HasOtherScheme(text::TrimControl(address))) {
      return OnEnginePage(kListAddressScheme, EditorBox::ListAddress);
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<int> BoxNumber(std::string_view box) {
  if (text::TrimControl(box).empty()) {
    return 0;
  }
  const auto value = text::ParseInteger(box);
  // Values outside the int range are refused like text that is no number, so the cast below never
  // narrows.
  if (!value || *value < std::numeric_limits<int>::min() ||
      *value > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(*value);
}

std::optional<DraftProblem> ValidateDraft(const EngineDraft& draft) {
  if (text::TrimControl(draft.name).empty()) {
    return OnEnginePage(kNameEmpty, EditorBox::Name);
  }
  const std::string_view listAddress = text::TrimControl(draft.listAddress);
  if (listAddress.empty()) {
    return OnEnginePage(kListAddressEmpty, EditorBox::ListAddress);
  }
  if (auto problem = CheckListAddresses(listAddress)) {
    return problem;
  }
  const std::optional<int> startPage = BoxNumber(draft.startPage);
  if (!startPage) {
    return OnEnginePage(kStartPageNotNumber, EditorBox::StartPage);
  }
  const std::optional<int> pageCount = BoxNumber(draft.pageCount);
  // A page count that is no number is let through only for a draft opened from the keyword list
  // that is still a keyword engine. Every other draft stops here, so pageCount holds a value
  // whenever the next check dereferences it.
  if (!pageCount && (!draft.keywordOnEntry || !draft.keywordEngine)) {
    return OnEnginePage(kPageCountNotNumber, EditorBox::PageCount);
  }
  // Skipped for drafts opened from the keyword list. Example: start 3 with count 3 is refused, and
  // since an empty count reads as 0, any start of 0 or more is refused too.
  if (!draft.keywordOnEntry && *startPage >= *pageCount) {
    return OnEnginePage(kStartNotBelowCount, EditorBox::StartPage);
  }
  // Only the category kind must have a page count; a keyword engine may leave the box empty.
  if (!draft.keywordEngine && text::TrimControl(draft.pageCount).empty()) {
    return OnEnginePage(kPageCountEmpty, EditorBox::PageCount);
  }
  return std::nullopt;
}

}  // namespace qorvane::engines
