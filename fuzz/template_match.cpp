// Fuzzed pages against a fixed set of engine templates, and fuzzed templates against a page:
// no crash, no hang, no error other than a failing address expression, and every cleaned
// value within its length.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/Cp936.h"
#include "harvest/expr/ExpressionError.h"
#include "harvest/fetch/PageText.h"
#include "harvest/template/CompanyTemplate.h"
#include "harvest/template/FieldMatcher.h"
#include "harvest/template/ListTemplate.h"
#include "harvest/template/PageCountRule.h"
#include "harvest/template/PatternCache.h"
#include "harvest/template/TemplateMatch.h"
#include "harvest/template/TemplateText.h"
#include "harvest/template/TextCleaning.h"

namespace {

using namespace qorvane::harvest;

// std::abort is reported by libFuzzer as a crash, with the input saved.
void Check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

FieldTemplates NormalEngine() {
  FieldTemplates t;
  // Unlike the benchmark's engine, these patterns are loose (any h1, any 11-digit mobile-like run,
  // a six-digit number bounded by lookarounds), so fuzzed pages match often.
  t.ComName = "<h2>(.*?)</h2>||<h1[^>]*>(.*?)</h1>";
  t.ComLxr = "联系人：(.*?)<||联 系 人：</td><td>(.*?)</td>";
  t.ComZW = "职位：(:SP:)<";
  t.ComJYFW = "主营[^：]*：</td><td>(.*?)</td>";
  t.ComTel = "电话：([\\d\\-]+)||电　　话：</td><td>(.*?)</td>";
  t.ComFax = "传真：(:SP:)</td>";
  t.commobile = "(1[3-9]\\d{9})";
  t.ComAddress = "地址：(.*?)<";
  t.ComPostCode = "(?<!\\d)(\\d{6})(?!\\d)";
  t.ComEmail = "([\\w.\\-]+@[\\w.\\-]+)";
  t.ComUrl = "href=\"(http://[^\"]+)\"";
  t.jj = "<p>(.*?)</p>";
  t.cs[0] = "<title>(.*?)</title>";
  // The greedy (.*) can span from the first <li> to the last </li> on a large page.
  t.cs[1] = "<li>(.*)</li>";
  return t;
}

FieldTemplates SplitEngine() {
  FieldTemplates t;
  // Combines a sub-page link with (ID), a split row and a fallback alternative in one ComName.
  t.ComName = "<a href=\"([^\"]*)\">^(ID)$$<tr>(.*?)</tr>(SPLIT)</td>||<b>(.*?)</b>";
  t.ComLxr = "1";
  // The alternatives mix cell numbers with the non-number "x", and cs[2] is a plain pattern rather
  // than a cell number.
  t.ComTel = "9||2";
  t.ComUrl = "x||3";
  t.cs[2] = "<td>(.*?)</td>";
  return t;
}

// patterns is declared first because members are built in declaration order, and every template
// below takes it in its constructor.
struct FixedTemplates {
  PatternCache patterns;
  CompanyTemplate normal{NormalEngine(), patterns};
  CompanyTemplate split{SplitEngine(), patterns};
  ListTemplate list{
      "href=\"(/com/\\d+\\.htm)\"$N$/news/$$<a href='([^']+)'||(ID)&p=<(PAGENUM)+1>"
      "$$/item/(\\d+)||^detail.asp?id=(ID)",
      patterns};
  PageCountRule pageCount{"共(\\d+)页||(ID)*2", patterns};
};

// Values cut from valid text never end in half a character.
void CheckRecord(const Company& company, bool validInput) {
  // Invalid input can yield invalid output, so valid UTF-8 is required only when both pages were
  // valid.
  if (!validInput) {
    return;
  }
  for (const std::string* field : {&company.name, &company.lxr, &company.zw, &company.jyfw,
                                   &company.tel, &company.fax, &company.address, &company.mobile,
                                   &company.email, &company.url, &company.postcode, &company.jj}) {
    Check(qorvane::text::IsValidUtf8(*field));
  }
  for (const std::string& custom : company.cs) {
    Check(qorvane::text::IsValidUtf8(custom));
  }
}

void FuzzPage(std::string_view page, std::string_view subPage) {
  // Static, so the templates are compiled once per process and the cache is shared across inputs.
  static FixedTemplates fixed;
  // Every address fetches subPage. The string_view capture stays valid because the lambda is used
  // only within this call.
  const PageFetch fetch = [subPage](const std::string&) { return std::string(subPage); };
  const bool validInput = qorvane::text::IsValidUtf8(page) && qorvane::text::IsValidUtf8(subPage);
  CheckRecord(fixed.normal.Extract(page, "http://www.example.com/a/b.htm", fetch), validInput);
  CheckRecord(fixed.split.Extract(page, "http://www.example.com/a/b.htm", fetch), validInput);
  // Only ExpressionError is caught; any other exception escapes and is reported as a failure.
  try {
    fixed.list.Apply(page);
    fixed.pageCount.Apply(page, 1);
  } catch (const ExpressionError&) {
  }
  // The lengths include 0, so an empty result must also be possible. CleanFieldText's limit is
  // checked in CP936 length.
  for (const std::size_t maxLength : {0u, 1u, 10u, 50u}) {
    const std::string cleaned = CleanFieldText(page, maxLength);
    Check(qorvane::text::Cp936Length(cleaned) <= maxLength);
    if (qorvane::text::IsValidUtf8(page)) {
      Check(qorvane::text::IsValidUtf8(cleaned));
    }
  }
  // These calls are checked only for not crashing or hanging.
  CleanLink(page);
  CheckUrlText(page);
  PickPart(page, "^", 1);
}

void FuzzTemplate(std::string_view templateText, std::string_view page) {
  PatternCache patterns;
  // The same fuzzed text is used as a field matcher, a split-cell template, three company fields,
  // a list template and a page-count rule.
  FieldMatcher(templateText, patterns).Match(page, 100);
  GetMatchMB3(SplitText(page, "|"), templateText, 30);
  FieldTemplates t;
  t.ComName = templateText;
  t.ComTel = templateText;
  t.cs[0] = templateText;
  // The sub-page is a prefix whose length is the address length modulo page size plus one. For a
  // 24-character address and a 10-byte page, that is 24 % 11 = 2 bytes. The +1 keeps an empty page
  // from dividing by zero.
  const PageFetch fetch = [page](const std::string& address) {
    return std::string(page.substr(0, address.size() % (page.size() + 1)));
  };
  CompanyTemplate(t, patterns).Extract(page, "http://www.example.com/", fetch);
  try {
    ListTemplate(templateText, patterns).Apply(page);
    PageCountRule(templateText, patterns).Apply(page, 1);
  } catch (const ExpressionError&) {
  }
  // Exactly one separator of two bytes is removed, so head, separator and tail add back up to the
  // whole text.
  const TemplateCut cut = CutAtFirst(templateText, "||");
  Check(cut.head.size() <= templateText.size());
  if (cut.tail) {
    Check(cut.head.size() + 2 + cut.tail->size() == templateText.size());
  }
  std::size_t total = 0;
  const auto pieces = SplitText(templateText, "$$");
  for (const std::string& piece : pieces) {
    total += piece.size();
  }
  // Splitting drops the "$$" separators, so the pieces together can never be longer than the text.
  Check(total <= templateText.size());
}

}  // namespace

// The first byte chooses what is fuzzed: a page (decoded as CP936 or UTF-8, or kept raw)
// or a template. A NUL byte separates the two parts of the rest.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A selector byte is required, and data[0] is read below.
  if (size == 0) {
    return 0;
  }
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::size_t nul = input.find('\0');
  const std::string_view first = input.substr(0, nul);
  // Without a NUL, the whole rest is the first part and the second part is empty.
  const std::string_view second =
      nul == std::string_view::npos ? std::string_view() : input.substr(nul + 1);
  // Modes 0 and 1 pass the page through DecodePage with different arguments (mode 1 decodes only
  // the first part); mode 2 uses raw bytes; every other value fuzzes a template.
  switch (data[0] % 4) {
    case 0:
      FuzzPage(DecodePage(first, 0), DecodePage(second, 0));
      break;
    case 1:
      FuzzPage(DecodePage(first, 1), second);
      break;
    case 2:
      FuzzPage(first, second);
      break;
    default:
      // With no second part, the template is tried on a short built-in page that has an h1, a
      // phone label and pipe-separated cells.
      FuzzTemplate(first,
                   second.empty() ? std::string_view("<h1>长沙</h1>电话：0731-1|2|3") : second);
      break;
  }
  return 0;
}
