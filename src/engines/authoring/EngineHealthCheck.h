#pragma once

// The engine health check: an engine's first list pages and a sample of its company pages,
// fetched and matched exactly as a search does, so a site whose layout changed shows at once
// instead of after a long search that stores empty records. It counts the company links of
// each list page and, per record field, on how many sampled company pages the field had a
// value.
//
// PrepareEngineCheck reads the stores (on their owner thread); RunEngineCheck only fetches
// and matches, so a window can run it on a thread of its own.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "harvest/fetch/FetchOptions.h"
#include "harvest/search/EngineJob.h"
#include "store/Stores.h"

namespace qorvane::engines {

struct CheckLimits {
  int listPages = 2;
  int companyPages = 10;
};

// A record field the check counts: its caption (fieldcaption) and its cominfo column.
struct CheckedField {
  std::string caption;
  std::string code;
};

struct EngineCheckPlan {
  int engineId = 0;
  std::string engineName;
  bool keywordEngine = false;
  int storedPageCount = 0;  // PAGECOUNT
  std::shared_ptr<const harvest::EngineJob> job;
  // The fields the engine has a template for, in caption order.
  std::vector<CheckedField> fields;
};

// The keyword and region the engine's addresses are composed for; the region counts for
// keyword engines only, as in a search.
struct CheckKeys {
  std::string keyword;
  std::string region;
};

// The keys a check uses unless told others: a keyword engine is checked for the keyword
// searched last, without a region; a category engine with none, as in the first engine-list
// search of a run.
CheckKeys DefaultCheckKeys(const store::Stores& stores, int engineId,
                           const std::string& lastKeyword);

// The plan for the engine, nullopt when there is none.
std::optional<EngineCheckPlan> PrepareEngineCheck(const store::Stores& stores, int engineId,
                                                  std::string_view engineFieldKey,
                                                  const CheckKeys& keys);

struct CheckedListPage {
  std::string address;
  int links = 0;        // the company pages the search would hand out from it
  bool failed = false;  // its address, fetch or template failed, or the page came back empty
};

struct FieldFill {
  CheckedField field;
  int filled = 0;  // sampled company pages on which it had a value
};

struct EngineCheckResult {
  std::vector<CheckedListPage> listPages;
  int pageCount = 0;
  // A keyword engine's page-count rule found the count on its first list page; otherwise the
  // count is the engine's own.
  bool pageCountFound = false;
  int sampled = 0;  // company pages fetched and matched
  std::vector<FieldFill> fills;
  bool cancelled = false;  // the fetch options' stop flag was set; nothing is to be kept
};

// Walks the list pages as a search does, from the first page of the first address pattern
// (page 1 is checked even when the engine's page count is 0), at most limits.listPages of
// them, and takes the first limits.companyPages company pages they hand out, in order. Safe
// on any thread; fetching's stop flag cancels it.
EngineCheckResult RunEngineCheck(const EngineCheckPlan& plan, const CheckLimits& limits,
                                 const harvest::FetchOptions& fetching);

}  // namespace qorvane::engines
