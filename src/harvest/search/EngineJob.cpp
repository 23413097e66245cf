/*
 * Builds an EngineJob from an engine record. It copies the field templates and compiles the list
 * template, page-count rule and company template through the shared pattern cache. It then expands
 * each "^"-separated address pattern with the search keys.
 */
#include "harvest/search/EngineJob.h"

#include "base/Strings.h"

namespace qorvane::harvest {

FieldTemplates FieldTemplatesOf(const store::Engine& engine) {
  FieldTemplates templates;
  templates.ComName = engine.ComName;
  templates.ComLxr = engine.ComLxr;
  templates.ComZW = engine.ComZW;
  templates.ComJYFW = engine.ComJYFW;
  templates.ComTel = engine.ComTel;
  templates.ComFax = engine.ComFax;
  templates.commobile = engine.commobile;
  templates.ComAddress = engine.ComAddress;
  templates.ComPostCode = engine.ComPostCode;
  templates.ComEmail = engine.ComEmail;
  templates.ComUrl = engine.ComUrl;
  templates.jj = engine.jj;
  templates.cs = engine.cs;
  return templates;
}

std::vector<std::string> SplitAddressPatterns(const std::string& tableurl) {
  // For "a^b^", only the trailing empty piece is dropped; "a^^b" keeps its empty middle piece.
  std::vector<std::string> patterns = text::Split(tableurl, "^");
  if (!patterns.empty() && patterns.back().empty()) {
    patterns.pop_back();
  }
  return patterns;
}

// The engine's refererbz chooses the socket method for FetchPolicy. The patterns are filled in the
// body, after every template has been compiled.
EngineJob::EngineJob(const store::Engine& engine, const SearchKeys& keys,
                     const RegionCodeLookup& regionCode, PatternCache& cache)
    : engineId(engine.ID),
      bm(engine.bm),
      fetch(engine.refererbz, engine.cookie, engine.bm),
      listTemplateText(engine.TABLETEMPLATE),
      listTemplate(engine.TABLETEMPLATE, cache),
      pageCountText(engine.pagecs),
      pageCountRule(engine.pagecs, cache),
      companyTemplate(FieldTemplatesOf(engine), cache) {
  for (const std::string& pattern : SplitAddressPatterns(engine.tableurl)) {
    // Patterns keep their order in tableurl, each with keys and region code substituted.
    patterns.push_back(SubstituteKeys(pattern, keys, regionCode));
  }
}

}  // namespace qorvane::harvest
