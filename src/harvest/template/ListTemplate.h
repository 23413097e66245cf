#pragma once

// A list template ("$$"-separated link rules, each a pattern with an optional "$N$"
// exclusion text and an optional "||" address template), compiled once and applied to list
// pages.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qorvane::harvest {

class Pattern;
class PatternCache;

// A company-page link found on a list page, not yet resolved against the list page, with
// the exclusion text of the rule that found it (empty when the rule has none).
struct ListLink {
  std::string link;
  std::string exclusion;
};

class ListTemplate {
 public:
  ListTemplate(std::string_view templateText, PatternCache& patterns);

  // The links of a list page, rule by rule and match by match. A rule whose pattern does
  // not compile or runs into a matching limit gives no links; a match whose address
  // template has a failing expression gives no link.
  std::vector<ListLink> Apply(std::string_view page) const;

 private:
  struct Rule {
    std::shared_ptr<const Pattern> pattern;
    std::string exclusion;
    std::string addressTemplate;  // empty: the cleaned whole match is the link
  };

  std::vector<Rule> rules_;
};

}  // namespace qorvane::harvest
