#pragma once

// The pages a search gave up on after its retries (table failedpage of the company store),
// one row an engine and address, so that no page is lost in silence: listed for the user,
// fetched again on request, and taken off the list once fetched.

#include <optional>
#include <string>
#include <vector>

#include "store/Stores.h"

namespace qorvane::store {

enum class FailedPageKind { List, Company };

struct FailedPage {
  int engineId = 0;
  std::string address;
  FailedPageKind kind = FailedPageKind::Company;
  int status = 0;     // HTTP status of the last answer; 0 when none came
  std::string error;  // the last error; empty when the status says it
  int tries = 0;
  std::string failedAt;  // "YYYY-MM-DD HH:MM:SS", local time, stamped by the caller
};

// Stores the page as failed, replacing what was stored for the same engine and address.
void RecordFailedPage(const Stores& stores, const FailedPage& page);

// The page was fetched after all: it is no longer listed. Nothing happens when it was not.
void ForgetFailedPage(const Stores& stores, int engineId, const std::string& address);

// The failed pages, of one engine or of all, ordered by engine then time then address.
std::vector<FailedPage> ListFailedPages(const Stores& stores,
                                        std::optional<int> engineId = std::nullopt);

// "n 个页面下载失败": what the search says at its end when pages failed.
std::string FailedPagesText(int count);
inline constexpr const char* kNoFailedPages = "没有下载失败的页面";

}  // namespace qorvane::store
