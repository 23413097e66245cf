/*
 * Scans a pattern's source once, without compiling it, to judge whether it may backtrack heavily
 * and how many leading bytes form a plain literal start. It tracks the kind of the last token, the
 * group depth, counted quantifiers and risk signs such as backreferences, recursion, "(*" verbs
 * and extended mode. Escapes, classes, comments and "\Q…\E" are skipped as whole units so their
 * contents are not read as syntax.
 */
#include "harvest/template/PatternShape.h"

namespace qorvane::harvest {
namespace {

constexpr std::string_view kMetaCharacters = "\\^$.|?*+()[]{}";

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsQuantifierAt(std::string_view p, std::size_t pos) {
  const char c = p[pos];
  if (c == '*' || c == '+' || c == '?') {
    return true;
  }
  // "{" counts as a quantifier only when a digit or "," follows it, so "a{x" is a literal brace.
  return c == '{' && pos + 1 < p.size() && (IsDigit(p[pos + 1]) || p[pos + 1] == ',');
}

// The start of the UTF-8 character that ends at end.
std::size_t StartOfLastCharacter(std::string_view p, std::size_t end) {
  // Steps back over UTF-8 continuation bytes, so a quantifier after a multi-byte character drops
  // that whole character from the prefix.
  std::size_t start = end - 1;
  while (start > 0 && (static_cast<unsigned char>(p[start]) & 0xC0) == 0x80) {
    --start;
  }
  return start;
}

std::size_t After(std::string_view p, std::size_t from, std::string_view closing) {
  const std::size_t found = p.find(closing, from);
  // An unterminated construct runs to the end of the pattern.
  return found == std::string_view::npos ? p.size() : found + closing.size();
}

// The position after the character class opened at pos.
std::size_t EndOfClass(std::string_view p, std::size_t pos) {
  std::size_t i = pos + 1;
  if (i < p.size() && p[i] == '^') {
    ++i;
  }
  // A "]" directly after "[" or "[^" is a class member, not the close.
  if (i < p.size() && p[i] == ']') {
    ++i;
  }
  while (i < p.size()) {
    const std::string_view rest = p.substr(i);
    if (rest.starts_with("\\Q")) {
      i = After(p, i + 2, "\\E");
    } else if (rest.front() == '\\') {
      i += 2;
    } else if (rest.starts_with("[:")) {
      i = After(p, i + 2, ":]");
    } else if (rest.front() == ']') {
      return i + 1;
    } else {
      ++i;
    }
  }
  return p.size();
}

// True for an option setting such as "(?x)" or "(?i-x:": extended mode changes what every
// later blank and "#" means.
bool SetsExtendedMode(std::string_view group) {
  // Starts past "(?". Letters, "-" and "^" are option flags, and any other character ends the flag
  // list.
  for (std::size_t i = 2; i < group.size(); ++i) {
    const char c = group[i];
    if (c == 'x') {
      return true;
    }
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '^')) {
      return false;
    }
  }
  return false;
}

bool RefersToAGroup(std::string_view group) {
  if (group.starts_with("(?P>") || group.starts_with("(?P=")) {
    return true;
  }
  const char kind = group.size() > 2 ? group[2] : '\0';
  return kind == 'R' || kind == '&' || kind == '+' || kind == '-' || IsDigit(kind);
}

}  // namespace

PatternShape AnalysePattern(std::string_view p) {
  enum class Last { kNothing, kAtom, kGroupEnd, kQuantifier };
  Last last = Last::kNothing;
  bool followed = true;
  bool risky = false;
  bool topLevelAlternation = false;
  int repeats = 0;
  int depth = 0;
  std::size_t prefix = 0;
  bool inPrefix = true;

  std::size_t i = 0;
  while (i < p.size()) {
    const char c = p[i];
    if (inPrefix) {
      if (kMetaCharacters.find(c) == std::string_view::npos) {
        prefix = ++i;
        last = Last::kAtom;
        continue;
      }
      inPrefix = false;
      // A quantifier binds only the last character, so that character leaves the prefix: for
      // "abc+" the prefix goes from 3 to 2.
      if (prefix > 0 && (IsQuantifierAt(p, i) || c == '{')) {
        prefix = StartOfLastCharacter(p, prefix);
      }
    }
    const std::string_view rest = p.substr(i);
    switch (c) {
      case '\\': {
        const char next = rest.size() > 1 ? rest[1] : '\0';
        if (next == 'Q') {
          i = After(p, i + 2, "\\E");
        } else {
          // Numbered backreferences and \g or \k make the match depend on captured text.
          if ((next >= '1' && next <= '9') || next == 'g' || next == 'k') {
            risky = true;
          }
          i += 2;
        }
        last = Last::kAtom;
        break;
      }
      case '[':
        i = EndOfClass(p, i);
        last = Last::kAtom;
        break;
      case '(':
        if (rest.starts_with("(?#")) {
          i = After(p, i, ")");
          break;
        }
        if (rest.starts_with("(*")) {
          // Any "(*" construct clears followed, which makes the pattern risky and drops its
          // literal prefix.
          followed = false;
        } else if (rest.starts_with("(?")) {
          risky = risky || RefersToAGroup(rest);
          followed = followed && !SetsExtendedMode(rest);
        }
        ++depth;
        ++i;
        last = Last::kNothing;
        break;
      case ')':
        depth = depth > 0 ? depth - 1 : 0;
        ++i;
        last = Last::kGroupEnd;
        break;
      case '|':
        topLevelAlternation = topLevelAlternation || depth == 0;
        ++i;
        last = Last::kNothing;
        break;
      default:
        if (!IsQuantifierAt(p, i)) {
          ++i;
          last = Last::kAtom;
          break;
        }
        // A quantifier after a quantifier is a lazy or possessive mark.
        if (last != Last::kQuantifier && c != '?') {
          ++repeats;
          risky = risky || last == Last::kGroupEnd;
        }
        i = c == '{' ? After(p, i, "}") : i + 1;
        last = Last::kQuantifier;
        break;
    }
  }

  PatternShape shape;
  shape.mayBacktrackHeavily = risky || repeats >= 2 || !followed;
  // A top-level "|" gives no prefix because the literal start belongs to one alternative only:
  // "ab|cd" gets 0.
  shape.literalPrefix = topLevelAlternation || !followed ? 0 : prefix;
  return shape;
}

}  // namespace qorvane::harvest
