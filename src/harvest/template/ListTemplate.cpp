/*
 * Compiles each "$$" rule once into a cached pattern, an exclusion text and an address template,
 * then turns every match of every rule on a list page into a ListLink. Rules run in template order
 * and matches run left to right. The links of one rule therefore keep their page order, and the
 * rules follow one another.
 */
#include "harvest/template/ListTemplate.h"

#include "base/Strings.h"
#include "harvest/address/UrlComposition.h"
#include "harvest/expr/ExpressionError.h"
#include "harvest/template/Pattern.h"
#include "harvest/template/PatternCache.h"
#include "harvest/template/TemplateText.h"
#include "harvest/template/TextCleaning.h"

namespace qorvane::harvest {

ListTemplate::ListTemplate(std::string_view templateText, PatternCache& patterns) {
  for (const std::string& rule : SplitText(templateText, "$$")) {
    // The rule is cut at "||" first and then at "$N$" in the head, so the exclusion sits between
    // pattern and address: "a(\d+)$N$x||/c?id=(ID)" gives pattern "a(\d+)", exclusion "x" and
    // address "/c?id=(ID)".
    const TemplateCut address = CutAtFirst(rule, "||");
    const TemplateCut exclusion = CutAtFirst(address.head, "$N$");
    rules_.push_back({patterns.Get(exclusion.head),
                      std::string(exclusion.tail.value_or(std::string_view())),
                      std::string(address.tail.value_or(std::string_view()))});
  }
}

std::vector<ListLink> ListTemplate::Apply(std::string_view page) const {
  std::vector<ListLink> links;
  for (const Rule& rule : rules_) {
    for (const Pattern::Match& match : rule.pattern->FindAll(page)) {
      std::string link;
      if (rule.addressTemplate.empty()) {
        link = CleanLink(match.whole);
      } else {
        try {
          // Page number 0: "(PAGENUM)" in a company address becomes 0.
          link = ExpandPageUrl(
              text::ReplaceAll(rule.addressTemplate, "(ID)", CleanLink(match.group1)), 0);
        } catch (const ExpressionError&) {
          // The match is skipped and the loop goes on with the next match of the same rule.
          continue;  // only this match's link is lost, not the rest of the page
        }
        // An expanded address that starts with "^" is appended, "^" included, to the cleaned whole
        // match.
        if (link.starts_with('^')) {
          link = CleanLink(match.whole).append(link);
        }
      }
      links.push_back({std::move(link), rule.exclusion});
    }
  }
  return links;
}

}  // namespace qorvane::harvest
