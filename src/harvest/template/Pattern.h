#pragma once

// One compiled template pattern. The dialect: UTF-8 text (invalid sequences tolerated),
// case-sensitive, "." matches line breaks, "^" and "$" only at the ends of the whole text,
// "\w" and "\d" ASCII only. Matching is bounded by match, depth and heap limits and, for a
// pattern that can backtrack heavily, by a time budget per search, so a runaway pattern ends
// as "no match" instead of holding a thread.
//
// A Pattern is immutable once built and may be used from many threads at once.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

struct pcre2_real_code_8;

namespace qorvane::harvest {

class Pattern {
 public:
  struct Match {
    std::string_view whole;
    std::string_view group1;  // empty when the pattern has no group 1 or it took no part
  };

  // A pattern that does not compile, and an empty pattern, match nothing.
  explicit Pattern(std::string_view source);
  ~Pattern();
  Pattern(const Pattern&) = delete;
  Pattern& operator=(const Pattern&) = delete;

  bool IsValid() const { return code_ != nullptr; }

  // The first match, or nullopt when there is none or a limit was hit.
  std::optional<Match> FindFirst(std::string_view text) const;

  // The first match and its groups: element 0 the whole match, element i group i (empty when
  // it took no part), for groups 1 to kRecordedGroups; nullopt as FindFirst.
  static constexpr int kRecordedGroups = 9;
  std::optional<std::vector<std::string_view>> FindFirstWithGroups(std::string_view text) const;

  // Every match from left to right, each searched from the end of the previous one (one
  // character further after an empty match). Empty when a limit is hit anywhere: a pattern
  // that runs away counts as not matching at all.
  std::vector<Match> FindAll(std::string_view text) const;

  // The time budget of one search, as the deadline callout sees it.
  struct Deadline {
    std::int64_t endMs;
    int attemptsUntilClockRead;
  };

 private:
  enum class Outcome { kMatch, kNoMatch, kFailed };
  // A budget only for a pattern that can backtrack heavily; the others run under the match
  // limits alone and never read the clock.
  std::optional<Deadline> StartBudget() const;
  Outcome MatchAt(std::string_view text, bool validText, std::size_t offset,
                  std::optional<Deadline>& deadline, Match& match, std::size_t& end) const;

  // The pattern for any text, invalid UTF-8 included, run by the interpreter.
  pcre2_real_code_8* code_ = nullptr;
  // The same pattern for well-formed text, JIT-compiled where available: the JIT of some
  // PCRE2 releases misses matches of the invalid-UTF form ("<td>(\S+)" on Chinese text).
  pcre2_real_code_8* validTextCode_ = nullptr;
  bool timed_ = false;  // the deadline callout is compiled in
};

}  // namespace qorvane::harvest
