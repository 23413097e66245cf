/*
 * Reads one page of records for a source, hands the rows, count text and page targets to the host
 * and the paging bar, and remembers the source and page. Paging clicks come back through
 * ListOtherPage, which lists the remembered source again at the requested page, and Relist reuses
 * the remembered page.
 */
#include "records/ui/RecordBrowser.h"

#include <exception>

#include "base/ui/WaitCursor.h"
#include "records/RecordPage.h"
#include "records/ui/PagingBar.h"

namespace qorvane::ui {
namespace {

constexpr const char* kFilling = "导入分类公司信息";

}  // namespace

RecordBrowser::RecordBrowser(const store::Database& company, RecordListHost& host, PagingBar& pager,
                             QObject* parent)
    : QObject(parent), company_(company), host_(host), pager_(pager) {
  connect(&pager_, &PagingBar::PageRequested, this, &RecordBrowser::ListOtherPage);
}

bool RecordBrowser::List(const records::RecordSource& source, int page) {
  // Nothing is read and nothing changes while the host searches; the caller gets false.
  if (host_.IsSearching()) {
    return false;
  }
  const WaitCursor waiting;
  host_.ShowRecordStatus(kFilling);
  records::RecordPage read;
  try {
    // The read happens before any member changes, so a throw leaves listed_, page_, the paging bar
    // and the rows as they were.
    read = records::ReadRecordPage(company_, source, page, host_.RecordPageSize());
  } catch (const std::exception&) {
    // The listing ends quietly; the list keeps what it showed.
    return false;
  }
  listed_ = source;
  // page_ takes the page the read reports, and Relist lists that page again.
  page_ = read.page;
  pager_.ShowPage(read);
  host_.ShowRecordRows(std::move(read.rows));
  host_.ShowRecordStatus(records::RecordCountText(read.recordCount));
  return true;
}

void RecordBrowser::Relist() {
  // Before the first successful listing there is nothing to relist.
  if (listed_) {
    List(*listed_, page_);
  }
}

bool RecordBrowser::ListsFolder() const {
  return listed_ && listed_->kind == records::RecordSource::Kind::Folder;
}

void RecordBrowser::ListOtherPage(int page) {
  if (listed_) {
    List(*listed_, page);
  }
}

}  // namespace qorvane::ui
