#pragma once

// What the threads of a search need of one engine, taken from its record when the engine is
// handed to a crawler and compiled once: the address patterns with the keyword and region
// substituted, the list template, the page-count rule and the field templates. Immutable,
// so crawlers and extractors share it without locks.

#include <memory>
#include <string>
#include <vector>

#include "harvest/address/UrlComposition.h"
#include "harvest/search/FetchPolicy.h"
#include "harvest/template/CompanyTemplate.h"
#include "harvest/template/ListTemplate.h"
#include "harvest/template/PageCountRule.h"
#include "store/Engine.h"

namespace qorvane::harvest {

class PatternCache;

struct EngineJob {
  EngineJob(const store::Engine& engine, const SearchKeys& keys, const RegionCodeLookup& regionCode,
            PatternCache& cache);

  int engineId;
  int bm;
  FetchPolicy fetch;
  std::string listTemplateText;
  // The address patterns of tableurl, split at "^", with keys substituted.
  std::vector<std::string> patterns;
  ListTemplate listTemplate;
  std::string pageCountText;
  PageCountRule pageCountRule;
  CompanyTemplate companyTemplate;
};

// The field templates of an engine record.
FieldTemplates FieldTemplatesOf(const store::Engine& engine);

// tableurl split at every "^": empty pieces between separators kept, none after a final one.
std::vector<std::string> SplitAddressPatterns(const std::string& tableurl);

}  // namespace qorvane::harvest
