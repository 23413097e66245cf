#pragma once

// The template tester's rule: the template's "||" alternatives are tried in order, each as a
// regular expression on the whole text; the first capture group of every match is collected
// and the captures are joined by "^"; the first alternative with a non-empty result gives
// the result. No clean-up, length limit or literal start/end form, unlike field matching.
//
// For display, every tried alternative also reports where it matched: spans are byte offsets
// into the tested UTF-8 text.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qorvane::engines {

inline constexpr const char* kEmptyTestText = "输入字符不能为空";
inline constexpr const char* kEmptyTestTemplate = "采集模板不能为空";
inline constexpr const char* kNoMatch = "匹配失败";

// Why a test cannot start, or nullopt: in character mode the typed text must hold more than
// blanks; the template must always.
std::optional<std::string> CheckTemplateTestInput(bool characterMode, std::string_view text,
                                                  std::string_view templateText);

struct TextSpan {
  std::size_t offset = 0;  // bytes into the tested text
  std::size_t length = 0;
};

struct TestMatch {
  TextSpan whole;
  std::optional<TextSpan> capture;  // group 1; nullopt when there is none or it took no part
};

struct TestedAlternative {
  std::string pattern;  // as split from the unescaped template
  bool compiles = false;
  std::vector<TestMatch> matches;
  std::string value;  // the captures joined by "^"
};

struct TemplateTestResult {
  std::vector<TestedAlternative> tried;  // in order, up to and including the winner
  std::optional<std::size_t> winner;     // index into tried

  // The result text: the winner's value, or "匹配失败".
  std::string Shown() const;
};

// Runs the template, as stored ("#10" and "#13" standing for line breaks), on the text. A
// pattern that does not compile, or runs away, matches nothing.
TemplateTestResult TestTemplate(std::string_view text, std::string_view templateText);

}  // namespace qorvane::engines
