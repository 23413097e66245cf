/*
 * Checks a stored engine the way a search would run it, but keeps no companies. PrepareEngineCheck
 * loads the engine, builds its search job and picks the cominfo fields it has templates for.
 * RunEngineCheck then walks list pages up to the limits, collecting company-page links. It reads
 * and extracts each collected page as the search does and counts, per field, how many sampled
 * pages gave a value. The stop flag in the fetch options ends both stages early and marks the
 * result cancelled.
 */
#include "engines/authoring/EngineHealthCheck.h"

#include <array>
#include <thread>
#include <unordered_set>

#include "base/Strings.h"
#include "harvest/address/RegionCode.h"
#include "harvest/address/UrlComposition.h"
#include "harvest/fetch/PageText.h"
#include "harvest/search/CompanyLinks.h"
#include "harvest/search/CompanyPageExtractor.h"
#include "harvest/search/CompanyPageReading.h"
#include "harvest/template/PatternCache.h"
#include "store/EngineCatalogue.h"

namespace qorvane::engines {
namespace {

// A record field by its cominfo column: where the extractor puts it and which template fills it.
struct RecordField {
  std::string_view code;
  // Pointers to members: company.*value reads the extracted value, and templates.*source reads the
  // template text.
  std::string harvest::Company::*value;
  std::string harvest::FieldTemplates::*source;
};

// Codes are matched exactly, so they must be lower case, as FieldsToCount makes them. The extra
// fields cs1 to cs8 go through ExtraFieldIndex instead.
constexpr std::array<RecordField, 12> kStandardFields{{
    {"name", &harvest::Company::name, &harvest::FieldTemplates::ComName},
    {"lxr", &harvest::Company::lxr, &harvest::FieldTemplates::ComLxr},
    {"zw", &harvest::Company::zw, &harvest::FieldTemplates::ComZW},
    {"jyfw", &harvest::Company::jyfw, &harvest::FieldTemplates::ComJYFW},
    {"tel", &harvest::Company::tel, &harvest::FieldTemplates::ComTel},
    {"fax", &harvest::Company::fax, &harvest::FieldTemplates::ComFax},
    {"mobile", &harvest::Company::mobile, &harvest::FieldTemplates::commobile},
    {"address", &harvest::Company::address, &harvest::FieldTemplates::ComAddress},
    {"postcode", &harvest::Company::postcode, &harvest::FieldTemplates::ComPostCode},
    {"email", &harvest::Company::email, &harvest::FieldTemplates::ComEmail},
    {"url", &harvest::Company::url, &harvest::FieldTemplates::ComUrl},
    {"jj", &harvest::Company::jj, &harvest::FieldTemplates::jj},
}};

// The index of an extra field cs1 … cs8, or nullopt for another code.
std::optional<std::size_t> ExtraFieldIndex(std::string_view code) {
  // Example: "cs3" gives index 2, while "cs9", "cs10" and "CS3" give nullopt.
  if (code.size() == 3 && code.starts_with("cs") && code[2] >= '1' && code[2] <= '8') {
    return static_cast<std::size_t>(code[2] - '1');
  }
  return std::nullopt;
}

const RecordField* StandardField(std::string_view code) {
  for (const RecordField& field : kStandardFields) {
    if (field.code == code) {
      return &field;
    }
  }
  return nullptr;
}

// The field's value or values ("^"-joined); nullptr for a code the record does not have.
const std::string* FieldValue(const harvest::Company& company, std::string_view code) {
  if (const RecordField* field = StandardField(code)) {
    return &(company.*(field->value));
  }
  // A code that is neither standard nor cs1 to cs8 gives nullptr, and RunEngineCheck counts that
  // as never filled.
  if (const auto extra = ExtraFieldIndex(code)) {
    return &company.cs[*extra];
  }
  return nullptr;
}

bool HasTemplate(const harvest::FieldTemplates& templates, std::string_view code) {
  if (const RecordField* field = StandardField(code)) {
    return !(templates.*(field->source)).empty();
  }
  const auto extra = ExtraFieldIndex(code);
  return extra && !templates.cs[*extra].empty();
}

// The fields in caption order that the engine has a template for.
std::vector<CheckedField> FieldsToCount(const store::Stores& stores,
                                        const harvest::FieldTemplates& templates) {
  std::vector<CheckedField> fields;
  for (store::Query query = stores.OpenMainQuery(
           "select fieldcaption, comname from fieldcaption where tablename='cominfo' order by id");
       !query.Eof(); query.Next()) {
    // The column name is lowered to match the lower-case codes above. A field with no template, or
    // with an unknown code, is not counted.
    CheckedField field{query.Text(0), text::ToLowerAscii(query.Text(1))};
    if (HasTemplate(templates, field.code)) {
      fields.push_back(std::move(field));
    }
  }
  return fields;
}

// A keyword engine (bz 1); false when there is no such engine.
bool IsKeywordEngine(const store::Stores& stores, int engineId) {
  const store::Query query =
      stores.OpenMainQuery("select bz from engine where id=?", {std::int64_t{engineId}});
  // A missing engine reads as a category engine here; PrepareEngineCheck then gives nullopt when
  // LoadEngine finds nothing.
  return !query.Eof() && query.Int(0) == 1;
}

bool Stopped(const harvest::FetchOptions& fetching) {
  // Without a stop flag the check runs to its limits.
  return fetching.stop != nullptr && fetching.stop->load();
}

// A value is there when any of its "^"-joined pieces is not empty.
bool HasValue(const std::string& values) {
  // Example: "" and "^^" hold no value, while "^13800" holds one.
  return values.find_first_not_of('^') != std::string::npos;
}

// Walks the list pages the way the search's crawler does and collects what it would hand out.
class ListPageWalk {
 public:
  // The walk keeps references to plan, limits, fetching and result, so all of them must outlive
  // it. It starts from the stored page count, which a keyword engine's first page may replace.
  ListPageWalk(const EngineCheckPlan& plan, const CheckLimits& limits,
               const harvest::FetchOptions& fetching, EngineCheckResult& result)
      : plan_(plan), job_(*plan.job), limits_(limits), fetching_(fetching), result_(result) {
    result_.pageCount = plan.storedPageCount;
  }

  std::vector<std::string> Walk() {
    for (const std::string& pattern : job_.patterns) {
      // Page 1 is checked even when the engine counts no pages: that is the page to look at.
      for (int page = 1; page == 1 || page <= result_.pageCount; ++page) {
        if (Done() || Stopped(fetching_)) {
          return std::move(companyPages_);
        }
        CheckPage(pattern, page);
      }
    }
    return std::move(companyPages_);
  }

 private:
  bool Done() const { return static_cast<int>(result_.listPages.size()) >= limits_.listPages; }

  void CheckPage(const std::string& pattern, int page) {
    // The page is recorded before it is fetched, so a failing page still counts toward the limit
    // and shows in the report. The reference stays valid because nothing else is added to
    // listPages during this call.
    CheckedListPage& checked = result_.listPages.emplace_back();
    std::vector<std::string> links;
    try {
      checked.address = harvest::ExpandPageUrl(pattern, page);
      links = LinksOf(checked.address, page, checked.failed);
    } catch (const std::exception&) {
      // As in a search, a failing address, fetch or pattern abandons this list page only.
      checked.failed = true;
    }
    // links counts every link the page gave, including those dropped for being over the
    // company-page limit.
    checked.links = static_cast<int>(links.size());
    for (std::string& link : links) {
      if (static_cast<int>(companyPages_.size()) < limits_.companyPages) {
        companyPages_.push_back(std::move(link));
      }
    }
  }

  std::vector<std::string> LinksOf(const std::string& address, int page, bool& emptyPage) {
    // A keyword engine's first page is fetched even without a list template, only to read its page
    // count.
    const bool keywordFirstPage = plan_.keywordEngine && page == 1;
    if (job_.listTemplateText.empty() && !keywordFirstPage) {
      // Without a list template every list page is itself a company page.
      return {address};
    }
    const std::string text = harvest::DecodeFetchedPage(
        job_.fetch.Fetch(address, harvest::FetchKind::ListPage, fetching_), job_.bm);
    // An empty decode marks the list page failed; a page that needs no fetch is never marked.
    emptyPage = text.empty();
    if (keywordFirstPage) {
      constexpr int kNotFound = -1;
      // Apply returns the -1 passed in when the rule finds nothing, which leaves the stored count
      // in place.
      if (const int found = job_.pageCountRule.Apply(text, kNotFound); found != kNotFound) {
        result_.pageCount = found;
        result_.pageCountFound = true;
      }
    }
    if (text.empty() || job_.listTemplateText.empty()) {
      return {};
    }
    // The predicate inserts each link into handedOut_ and answers true only the first time a link
    // is offered during this walk.
    return harvest::CompanyLinksOf(
               job_.listTemplate, address, text,
               [this](const std::string& link) { return handedOut_.insert(link).second; }, false)
        .addresses;
  }

  const EngineCheckPlan& plan_;
  const harvest::EngineJob& job_;
  const CheckLimits& limits_;
  const harvest::FetchOptions& fetching_;
  EngineCheckResult& result_;
  std::unordered_set<std::string> handedOut_;
  std::vector<std::string> companyPages_;
};

// The records of one company-page entry as the search keeps them; none when it fails.
harvest::Company SampleCompanyPage(const harvest::EngineJob& job, const std::string& entry,
                                   const harvest::FetchOptions& fetching) {
  // stopped and pause let the reading routines end between steps. pause sleeps the full duration,
  // then reports whether to go on.
  const auto stopped = [&fetching] { return Stopped(fetching); };
  const auto pause = [&fetching](std::chrono::milliseconds duration) {
    std::this_thread::sleep_for(duration);
    return !Stopped(fetching);
  };
  try {
    // An entry may hold several "^"-joined addresses that are read together; the first is the
    // address the company is extracted for.
    const std::vector<std::string> addresses = text::Split(entry, "^");
    // A page that failed gives no text, so the check counts it as a page without values.
    const std::string pageText =
        harvest::ReadEntryPages(job, addresses, fetching, pause, stopped).text;
    return harvest::KeepRecords(
               harvest::ExtractEntryCompany(job, addresses.front(), pageText, fetching, stopped))
        .company;
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

CheckKeys DefaultCheckKeys(const store::Stores& stores, int engineId,
                           const std::string& lastKeyword) {
  // Only a keyword engine is given the last keyword; the region is empty for both kinds.
  return {IsKeywordEngine(stores, engineId) ? lastKeyword : std::string(), {}};
}

std::optional<EngineCheckPlan> PrepareEngineCheck(const store::Stores& stores, int engineId,
                                                  std::string_view engineFieldKey,
                                                  const CheckKeys& keys) {
  EngineCheckPlan plan;
  plan.keywordEngine = IsKeywordEngine(stores, engineId);
  const std::optional<store::Engine> engine =
      store::LoadEngine(stores, engineId, plan.keywordEngine, engineFieldKey);
  if (!engine) {
    return std::nullopt;
  }
  plan.engineId = engine->ID;
  plan.engineName = engine->NAME;
  plan.storedPageCount = engine->PAGECOUNT;
  const harvest::SearchKeys searchKeys{keys.keyword, keys.region, plan.keywordEngine};
  // The pattern cache lives only while the job is built.
  harvest::PatternCache patterns;
  // The job is shared and const, so copies of the plan all use the same job.
  plan.job = std::make_shared<const harvest::EngineJob>(
      *engine, searchKeys, harvest::RegionCodesOf(stores, engine->ID), patterns);
  plan.fields = FieldsToCount(stores, harvest::FieldTemplatesOf(*engine));
  return plan;
}

EngineCheckResult RunEngineCheck(const EngineCheckPlan& plan, const CheckLimits& limits,
                                 const harvest::FetchOptions& fetching) {
  EngineCheckResult result;
  // Every counted field starts at 0, so it appears in the result even when no page is sampled.
  for (const CheckedField& field : plan.fields) {
    result.fills.push_back({field, 0});
  }
  const std::vector<std::string> companyPages = ListPageWalk(plan, limits, fetching, result).Walk();
  for (const std::string& entry : companyPages) {
    // Checked before each page; collected pages not yet read when the stop comes stay unsampled.
    if (Stopped(fetching)) {
      break;
    }
    const harvest::Company company = SampleCompanyPage(*plan.job, entry, fetching);
    // Counted even when reading failed, since a failed page gives an empty company.
    ++result.sampled;
    for (FieldFill& fill : result.fills) {
      const std::string* value = FieldValue(company, fill.field.code);
      fill.filled += value != nullptr && HasValue(*value) ? 1 : 0;
    }
  }
  // Set whenever the stop flag is up at the end, including after a stop during the walk;
  // FinishEngineCheck then keeps nothing.
  result.cancelled = Stopped(fetching);
  return result;
}

}  // namespace qorvane::engines
