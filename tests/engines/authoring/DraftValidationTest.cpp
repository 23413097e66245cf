/*
 * Tests ValidateDraft, which checks an engine draft's boxes in a fixed order and returns the first
 * problem with its message and the editor box to focus. It also tests BoxNumber, which reads a
 * number box. Each case changes a draft that starts out saveable as a category engine, so the
 * expected problem comes from that change alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engines/authoring/DraftValidation.h"

namespace qorvane::engines {
namespace {

// Start page 0 below page count 5 makes a valid pair for a category engine.
EngineDraft SaveableCategoryEngine() {
  EngineDraft draft;
  draft.name = "黄页";
  draft.listAddress = "http://a.example/list_(PAGENUM).htm";
  draft.startPage = "0";
  draft.pageCount = "5";
  return draft;
}

TEST(DraftValidation, RefusesTheFirstFailingBoxWithItsMessageAndFocus) {
  struct Case {
    const char* what;
    std::function<void(EngineDraft&)> change;
    std::optional<DraftProblem> problem;
  };
  const auto refusal = [](const char* message, EditorBox box) {
    return std::optional<DraftProblem>(DraftProblem{message, EditorPage::Engine, box});
  };
  // Addresses are split at carets and each must have no scheme or http or https in any letter
  // case, while a line break anywhere is refused.
  const Case cases[] = {
      {"saveable", [](EngineDraft&) {}, std::nullopt},
      {"blank name before blank address",
       [](EngineDraft& d) {
         // Both are blank, and the name is reported because it is checked first.
         d.name = " \t";
         d.listAddress = "";
       },
       refusal(kNameEmpty, EditorBox::Name)},
      {"blank address", [](EngineDraft& d) { d.listAddress = " \r\n"; },
       refusal(kListAddressEmpty, EditorBox::ListAddress)},
      {"line break inside the address",
       [](EngineDraft& d) { d.listAddress = "http://a.example/x\r\nHost: b.example"; },
       refusal(kListAddressLineBreak, EditorBox::ListAddress)},
      {"another scheme in the second address",
       [](EngineDraft& d) { d.listAddress = "http://a.example/^javascript:alert(1)"; },
       refusal(kListAddressScheme, EditorBox::ListAddress)},
      {"addresses without scheme and with https",
       [](EngineDraft& d) { d.listAddress = "a.example:8080/l.htm^HTTPS://b.example/"; },
       std::nullopt},
      {"start page no number", [](EngineDraft& d) { d.startPage = "first"; },
       refusal(kStartPageNotNumber, EditorBox::StartPage)},
      {"page count no number", [](EngineDraft& d) { d.pageCount = "5 pages"; },
       refusal(kPageCountNotNumber, EditorBox::PageCount)},
      {"start 0 and count 0",
       [](EngineDraft& d) {
         // The start must be strictly below the count, so 0 and 0 fails.
         d.startPage = "0";
         d.pageCount = "0";
       },
       refusal(kStartNotBelowCount, EditorBox::StartPage)},
      {"start equal to count", [](EngineDraft& d) { d.startPage = "5"; },
       refusal(kStartNotBelowCount, EditorBox::StartPage)},
      {"blank page count counts as 0 before it counts as blank",
       [](EngineDraft& d) { d.pageCount = ""; },
       refusal(kStartNotBelowCount, EditorBox::StartPage)},
      {"from the keyword list, switched to a category engine without page count",
       [](EngineDraft& d) {
         // Entered from the keyword list but now a category engine, a blank count is reported as
         // blank before the start-page comparison, although start 9 would also fail it.
         d.keywordOnEntry = true;
         d.pageCount = "";
         d.startPage = "9";
       },
       refusal(kPageCountEmpty, EditorBox::PageCount)},
      {"keyword engine: start page and page count do not matter",
       [](EngineDraft& d) {
         // A keyword engine skips both number boxes, so non-numbers pass.
         d.keywordOnEntry = d.keywordEngine = true;
         d.pageCount = "many";
         d.startPage = "9";
       },
       std::nullopt},
  };
  for (const Case& c : cases) {
    EngineDraft draft = SaveableCategoryEngine();
    c.change(draft);
    EXPECT_EQ(ValidateDraft(draft), c.problem) << c.what;
  }
}

TEST(DraftValidation, NumberBoxesHoldWholeNumbersAnEngineColumnCanKeep) {
  // An empty box reads as 0, spaces are trimmed and negatives are kept, while fractions and values
  // too large for the engine column give nullopt.
  EXPECT_EQ(BoxNumber(""), 0);
  EXPECT_EQ(BoxNumber(" 12 "), 12);
  EXPECT_EQ(BoxNumber("-3"), -3);
  EXPECT_EQ(BoxNumber("1.5"), std::nullopt);
  EXPECT_EQ(BoxNumber("99999999999"), std::nullopt);
}

}  // namespace
}  // namespace qorvane::engines
