#include "harvest/template/Pattern.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <new>
#include <string>

#include "base/Cp936.h"
#include "base/Utf8.h"
#include "harvest/template/PatternShape.h"

namespace qorvane::harvest {
namespace {

constexpr std::uint32_t kCompileOptions =
    PCRE2_UTF | PCRE2_DOTALL | PCRE2_DOLLAR_ENDONLY | PCRE2_NEVER_BACKSLASH_C;

// Generous for ordinary templates on pages of a few hundred kilobytes, small enough that a
// pattern with nested quantifiers gives up within a fraction of a second.
constexpr std::uint32_t kMatchLimit = 5'000'000;
constexpr std::uint32_t kDepthLimit = 250'000;
constexpr std::uint32_t kHeapLimitKiB = 64 * 1024;
// The match limit bounds the work at one start position only; a pattern that stays below it
// at every position of a long text still costs the sum. A callout that every match attempt
// passes ends a search that has run longer than this.
constexpr std::int64_t kSearchBudgetMs = 500;
constexpr std::size_t kJitStackStart = std::size_t{32} * 1024;
constexpr std::size_t kJitStackMax = std::size_t{1024} * 1024;

// What one thread needs to run a match: the limits, its own JIT stack and room for the
// offsets of the whole match and the first groups (a smaller vector than the pattern's group
// count is fine, the rest is just not recorded).
class MatchScratch {
 public:
  MatchScratch()
      : context_(pcre2_match_context_create(nullptr)),
        jitStack_(pcre2_jit_stack_create(kJitStackStart, kJitStackMax, nullptr)),
        data_(pcre2_match_data_create(Pattern::kRecordedGroups + 1, nullptr)) {
    if (context_ == nullptr || data_ == nullptr) {
      Release();
      throw std::bad_alloc();
    }
    pcre2_set_match_limit(context_, kMatchLimit);
    pcre2_set_depth_limit(context_, kDepthLimit);
    pcre2_set_heap_limit(context_, kHeapLimitKiB);
    if (jitStack_ != nullptr) {
      pcre2_jit_stack_assign(context_, nullptr, jitStack_);
    }
  }
  ~MatchScratch() { Release(); }
  MatchScratch(const MatchScratch&) = delete;
  MatchScratch& operator=(const MatchScratch&) = delete;

  pcre2_match_context* Context() const { return context_; }
  pcre2_match_data* Data() const { return data_; }

  static MatchScratch& ForThisThread() {
    thread_local MatchScratch scratch;
    return scratch;
  }

 private:
  void Release() {
    pcre2_match_data_free(data_);
    pcre2_jit_stack_free(jitStack_);
    pcre2_match_context_free(context_);
  }

  pcre2_match_context* context_;
  pcre2_jit_stack* jitStack_;
  pcre2_match_data* data_;
};

// Coarse and cheap (no system call).
std::int64_t CoarseMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

// One match attempt is bounded by the match limit, so looking at the clock at every few
// attempts only keeps a search below its budget plus a few attempts' worth.
constexpr int kAttemptsPerClockRead = 8;

int CheckDeadline(pcre2_callout_block* /*block*/, void* data) {
  auto& deadline = *static_cast<Pattern::Deadline*>(data);
  if (--deadline.attemptsUntilClockRead > 0) {
    return 0;
  }
  deadline.attemptsUntilClockRead = kAttemptsPerClockRead;
  return CoarseMilliseconds() > deadline.endMs ? PCRE2_ERROR_CALLOUT : 0;
}

enum class TextKind { Any, Valid };

pcre2_code* Compile(std::string_view source, TextKind kind) {
  int error = 0;
  PCRE2_SIZE errorOffset = 0;
  const std::uint32_t options =
      kind == TextKind::Any ? kCompileOptions | PCRE2_MATCH_INVALID_UTF : kCompileOptions;
  return pcre2_compile(reinterpret_cast<PCRE2_SPTR>(source.data()), source.size(), options, &error,
                       &errorOffset, nullptr);
}

}  // namespace

Pattern::Pattern(std::string_view source) {
  if (source.empty()) {
    return;
  }
  code_ = Compile(source, TextKind::Any);
  if (code_ == nullptr) {
    return;
  }
  std::string compiled(source);
  // A pattern that can backtrack heavily gets the deadline callout, after its literal start
  // where it has one (so the fast search for that start stays), else in front of the whole
  // pattern. Wrapping is only tried on a pattern that compiles as written, so it never makes
  // a broken pattern valid; a pattern that cannot be wrapped (it must start the text, as
  // "(*UTF)" does, or ends inside a comment) runs under the match limits only.
  if (const PatternShape shape = AnalysePattern(source); shape.mayBacktrackHeavily) {
    const std::string guarded = shape.literalPrefix > 0
                                    ? std::string(source.substr(0, shape.literalPrefix)) + "(?C)" +
                                          std::string(source.substr(shape.literalPrefix))
                                    : "(?C)(?:" + std::string(source) + ")";
    if (pcre2_code* guardedCode = Compile(guarded, TextKind::Any)) {
      pcre2_code_free(code_);
      code_ = guardedCode;
      timed_ = true;
      compiled = guarded;
    }
  }
  // Without JIT the interpreter runs the same pattern under the same limits.
  validTextCode_ = Compile(compiled, TextKind::Valid);
  if (validTextCode_ != nullptr) {
    pcre2_jit_compile(validTextCode_, PCRE2_JIT_COMPLETE);
  }
}

Pattern::~Pattern() {
  pcre2_code_free(validTextCode_);
  pcre2_code_free(code_);
}

std::optional<Pattern::Deadline> Pattern::StartBudget() const {
  if (!timed_) {
    return std::nullopt;
  }
  return Deadline{CoarseMilliseconds() + kSearchBudgetMs, 1};
}

Pattern::Outcome Pattern::MatchAt(std::string_view text, bool validText, std::size_t offset,
                                  std::optional<Deadline>& deadline, Match& match,
                                  std::size_t& end) const {
  const MatchScratch& scratch = MatchScratch::ForThisThread();
  // Only a pattern with the deadline callout ever calls it.
  if (deadline) {
    pcre2_set_callout(scratch.Context(), CheckDeadline, &*deadline);
  }
  const bool fast = validText && validTextCode_ != nullptr;
  const int rc = pcre2_match(fast ? validTextCode_ : code_,
                             reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), offset,
                             fast ? PCRE2_NO_UTF_CHECK : 0, scratch.Data(), scratch.Context());
  if (rc == PCRE2_ERROR_NOMATCH) {
    return Outcome::kNoMatch;
  }
  if (rc < 0) {
    return Outcome::kFailed;
  }
  const PCRE2_SIZE* offsets = pcre2_get_ovector_pointer(scratch.Data());
  end = offsets[1];
  match.whole = text.substr(offsets[0], end - offsets[0]);
  match.group1 = {};
  // rc is the number of pairs set, or 0 when the vector was too small to hold them all.
  const bool groupOneSet = (rc == 0 || rc >= 2) && offsets[2] != PCRE2_UNSET;
  if (groupOneSet) {
    match.group1 = text.substr(offsets[2], offsets[3] - offsets[2]);
  }
  return Outcome::kMatch;
}

std::optional<Pattern::Match> Pattern::FindFirst(std::string_view text) const {
  if (code_ == nullptr) {
    return std::nullopt;
  }
  Match match;
  std::size_t end = 0;
  std::optional<Deadline> deadline = StartBudget();
  if (MatchAt(text, text::IsValidUtf8(text), 0, deadline, match, end) != Outcome::kMatch) {
    return std::nullopt;
  }
  return match;
}

std::optional<std::vector<std::string_view>> Pattern::FindFirstWithGroups(
    std::string_view text) const {
  // The match leaves its groups in this thread's match data.
  if (!FindFirst(text)) {
    return std::nullopt;
  }
  pcre2_match_data* data = MatchScratch::ForThisThread().Data();
  const PCRE2_SIZE* offsets = pcre2_get_ovector_pointer(data);
  // Pairs past the pattern's own groups keep whatever an earlier match left there.
  std::uint32_t captures = 0;
  pcre2_pattern_info(code_, PCRE2_INFO_CAPTURECOUNT, &captures);
  const std::size_t pairs = std::min(pcre2_get_ovector_count(data), captures + 1);
  std::vector<std::string_view> groups(kRecordedGroups + 1);
  for (std::size_t i = 0; i < pairs && i < groups.size(); ++i) {
    if (offsets[2 * i] != PCRE2_UNSET) {
      groups[i] = text.substr(offsets[2 * i], offsets[2 * i + 1] - offsets[2 * i]);
    }
  }
  return groups;
}

std::vector<Pattern::Match> Pattern::FindAll(std::string_view text) const {
  std::vector<Match> matches;
  if (code_ == nullptr) {
    return matches;
  }
  std::optional<Deadline> deadline = StartBudget();
  const bool validText = text::IsValidUtf8(text);
  std::size_t offset = 0;
  while (true) {
    Match match;
    std::size_t end = 0;
    const Outcome outcome = MatchAt(text, validText, offset, deadline, match, end);
    if (outcome == Outcome::kFailed) {
      return {};
    }
    if (outcome == Outcome::kNoMatch) {
      break;
    }
    matches.push_back(match);
    if (!match.whole.empty()) {
      offset = end;
    } else if (end < text.size()) {
      offset = end + text::DecodeUtf8At(text, end).length;
    } else {
      break;
    }
  }
  return matches;
}

}  // namespace qorvane::harvest
