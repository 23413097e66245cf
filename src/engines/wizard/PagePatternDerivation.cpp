/*
 * Turns a list page's address and its next page's address into a page pattern in three passes.
 * First it resolves and generalises the two addresses. Then it narrows any "(\S+)" group to a
 * number with its fixed prefix. Finally it compares the numbers each address gives the "(\d+)"
 * groups and replaces the first group with a page expression. The first "?" is escaped for the
 * matching passes and unescaped when the expression goes in.
 */
#include "engines/wizard/PagePatternDerivation.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "base/Strings.h"
#include "base/Utf8.h"
#include "engines/wizard/AddressGeneralisation.h"
#include "harvest/address/UrlResolution.h"
#include "harvest/template/Pattern.h"
#include "harvest/template/TextCleaning.h"

namespace qorvane::engines {
namespace {

constexpr std::string_view kDigitsGroup = R"((\d+))";
constexpr std::string_view kAnyGroup = R"((\S+))";
constexpr std::string_view kPageNumber = "(PAGENUM)";

std::string ReplaceFirst(std::string_view text, std::string_view from, std::string_view to) {
  std::string result(text);
  const std::size_t at = result.find(from);
  if (at != std::string::npos) {
    result.replace(at, from.size(), to);
  }
  return result;
}

// Page numbers and offsets are whole numbers of 32 bits, so their difference never overflows.
std::optional<std::int64_t> PageNumber(std::string_view text) {
  const std::optional<std::int64_t> number = text::ParseInteger(text);
  if (!number || *number < std::numeric_limits<std::int32_t>::min() ||
      *number > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return number;
}

// "(PAGENUM)" for consecutive numbers, otherwise the page expression that turns page numbers
// into the numbers written; the remainder keeps the sign of the first number.
std::string PageExpression(std::int64_t first, std::int64_t second) {
  const std::int64_t step = second - first;
  // E.g. offsets 21 and 41 give step 20 and rest 21 % 20 = 1, so "<(PAGENUM)*20+1>", which yields
  // 21 for page 1 and 41 for page 2. For 3 and 4 the step is 1, and any number % 1 is 0, so the
  // result is "(PAGENUM)" alone.
  const std::int64_t rest = first % step;
  std::string expression = step == 1 ? std::string(kPageNumber)
                                     : "<" + std::string(kPageNumber) + "*" + std::to_string(step);
  if (rest != 0) {
    expression += "+" + std::to_string(rest);
  }
  // Only the multiplied form opened a "<", so only it is closed.
  if (expression.find('<') != std::string::npos) {
    expression += ">";
  }
  return expression;
}

std::vector<std::string_view> FirstGroups(const harvest::Pattern& pattern, std::string_view text) {
  std::vector<std::string_view> groups;
  for (const harvest::Pattern::Match& match : pattern.FindAll(text)) {
    groups.push_back(match.group1);
  }
  return groups;
}

// nextPage itself when the numbers in both addresses agree; empty when one is not a number.
std::string WithPageExpression(std::string_view pageAddress, std::string_view nextPage,
                               std::string_view generalised) {
  const harvest::Pattern pattern(generalised);
  if (!pattern.IsValid()) {
    return {};
  }
  const std::vector<std::string_view> pageNumbers = FirstGroups(pattern, pageAddress);
  const std::vector<std::string_view> nextNumbers = FirstGroups(pattern, nextPage);
  std::string result(nextPage);
  // With differing counts of groups the numbers cannot be paired, and the next page's address is
  // returned unchanged.
  if (pageNumbers.size() != nextNumbers.size()) {
    return result;
  }
  for (std::size_t i = 0; i < pageNumbers.size(); ++i) {
    const std::optional<std::int64_t> first = PageNumber(pageNumbers[i]);
    const std::optional<std::int64_t> second = PageNumber(nextNumbers[i]);
    if (!first || !second) {
      return {};
    }
    // Each differing pair rebuilds result from generalised, so the last differing pair decides the
    // outcome; the "\?" escaped in DerivePagePattern is undone here.
    if (*first != *second) {
      result = ReplaceFirst(
          ReplaceFirst(generalised, kDigitsGroup, PageExpression(*first, *second)), R"(\?)", "?");
    }
  }
  return result;
}

std::string FirstGroupCleaned(const harvest::Pattern& pattern, std::string_view text) {
  const std::optional<harvest::Pattern::Match> match = pattern.FindFirst(text);
  return harvest::CleanLink(match ? match->group1 : std::string_view());
}

}  // namespace

std::string PageNameOf(std::string_view address) {
  if (address.ends_with('/')) {
    address.remove_suffix(1);
  }
  const std::size_t slash = address.rfind('/');
  std::string_view name = slash == std::string_view::npos ? address : address.substr(slash + 1);
  return std::string(name.substr(0, name.find('?')));
}

std::string NarrowToNumber(std::string_view first, std::string_view second) {
  if (first.empty()) {
    return {};
  }
  // Whole characters at a time, so the common start never ends inside one.
  std::size_t end = 0;
  while (end < first.size()) {
    const std::size_t next = end + text::DecodeUtf8At(first, end).length;
    if (second.find(first.substr(0, next)) == std::string_view::npos) {
      // E.g. "list_2" against "list_3": "list_" occurs in the second value but "list_2" does not,
      // so the result is "list_(\d+)".
      return std::string(first.substr(0, end)) + std::string(kDigitsGroup);
    }
    end = next;
  }
  return std::string(kDigitsGroup);
}

std::string DerivePagePattern(std::string_view pageAddress, std::string_view nextPage) {
  std::string target(nextPage);
  if (target.starts_with('?')) {
    // A bare query gets the page's name in front of it, e.g. "?p=2" on ".../list.asp" becomes
    // "list.asp?p=2".
    target = PageNameOf(pageAddress) + target;
  }
  target = harvest::ResolveUrl(pageAddress, target);
  std::string generalised = GeneraliseAddresses(pageAddress, target);
  if (generalised.empty()) {
    return {};
  }
  // Only the first "?" is escaped, so the pattern matches the addresses literally there;
  // WithPageExpression turns it back.
  generalised = ReplaceFirst(generalised, "?", R"(\?)");
  if (generalised.find(kAnyGroup) != std::string::npos) {
    const harvest::Pattern pattern(generalised);
    // Both addresses are matched while the pattern still holds "(\S+)", so the values compared are
    // the pieces that group took in each address.
    generalised = ReplaceFirst(generalised, kAnyGroup,
                               NarrowToNumber(FirstGroupCleaned(pattern, pageAddress),
                                              FirstGroupCleaned(pattern, target)));
  }
  return WithPageExpression(pageAddress, target, generalised);
}

}  // namespace qorvane::engines
