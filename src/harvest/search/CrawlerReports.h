#pragma once

// Where a list-page crawler reports its engine's progress. Every call comes on the owner
// thread, in the order the crawler posted them, and none after the search stopped.

#include <string>

namespace qorvane::harvest {

class CrawlerReports {
 public:
  virtual ~CrawlerReports() = default;

  // Every company page of list page `page` has been processed.
  virtual void ListPageCompleted(int position, int page) = 0;
  // The engine goes on with the address pattern `patternIndex`, from its first list page.
  virtual void PatternBegun(int position, int patternIndex) = 0;
  // A list page was analysed; pageCount is what the crawler knows now.
  virtual void ListPageDone(int position, int page, int pageCount, int patternIndex) = 0;
  // The engine has no list page left; its slot is free.
  virtual void CrawlerFinished(int slot, int position) = 0;
  // A list page of the engine failed for good: the engine goes no further in this search and
  // keeps its progress before that page; its slot is free.
  virtual void CrawlerGaveUp(int slot, int position, const std::string& address,
                             const std::string& failure) = 0;
};

}  // namespace qorvane::harvest
