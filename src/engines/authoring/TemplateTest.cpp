/*
 * Tests a template against sample text. The unescaped template is split on "||", and each
 * alternative is tried in order. Every alternative records whether it compiles, the span of each
 * match and its capture, and the captures joined by "^". The first alternative with a non-empty
 * value becomes the winner and ends the trial. Shown returns the winner's value, or kNoMatch when
 * no alternative produced one.
 */
#include "engines/authoring/TemplateTest.h"

#include "base/Strings.h"
#include "harvest/template/Pattern.h"
#include "harvest/template/TemplateText.h"
#include "store/EngineSchema.h"

namespace qorvane::engines {
namespace {

TextSpan SpanIn(std::string_view text, std::string_view part) {
  // The offset is a pointer difference, so part must be a view into text itself.
  return {static_cast<std::size_t>(part.data() - text.data()), part.size()};
}

TestedAlternative TryAlternative(std::string_view text, std::string pattern) {
  TestedAlternative tried;
  const harvest::Pattern compiled(pattern);
  tried.pattern = std::move(pattern);
  tried.compiles = compiled.IsValid();
  std::vector<std::string> captures;
  for (const harvest::Pattern::Match& match : compiled.FindAll(text)) {
    TestMatch found{SpanIn(text, match.whole), std::nullopt};
    // A group that took no part has no place in the text.
    if (match.group1.data() != nullptr) {
      found.capture = SpanIn(text, match.group1);
    }
    tried.matches.push_back(found);
    // A group that took no part adds an empty string, so captures "a", "" and "b" join to "a^^b".
    captures.emplace_back(match.group1);
  }
  tried.value = text::Join(captures, "^");
  return tried;
}

}  // namespace

std::optional<std::string> CheckTemplateTestInput(bool characterMode, std::string_view text,
                                                  std::string_view templateText) {
  // Empty text counts as a problem only in character mode; an empty template is refused in every
  // mode.
  if (characterMode && text::TrimControl(text).empty()) {
    return kEmptyTestText;
  }
  if (text::TrimControl(templateText).empty()) {
    return kEmptyTestTemplate;
  }
  return std::nullopt;
}

std::string TemplateTestResult::Shown() const {
  return winner ? tried[*winner].value : std::string(kNoMatch);
}

TemplateTestResult TestTemplate(std::string_view text, std::string_view templateText) {
  TemplateTestResult result;
  for (std::string& alternative : harvest::SplitText(store::UnescapeTemplate(templateText), "||")) {
    result.tried.push_back(TryAlternative(text, std::move(alternative)));
    // An alternative whose joined value is empty, whether from no match, a bad pattern or one
    // empty capture, does not win, and the next one is tried.
    if (!result.tried.back().value.empty()) {
      result.winner = result.tried.size() - 1;
      break;
    }
  }
  return result;
}

}  // namespace qorvane::engines
