#pragma once

// Lists pages of stored records into the result list: reads one page through the records
// core, remembers what is listed and keeps the paging bar in step with it.

#include <QObject>
#include <optional>
#include <string>
#include <vector>

#include "records/RecordSource.h"
#include "store/Database.h"

namespace qorvane::ui {

class PagingBar;

// What the browser needs from the window that shows the list.
class RecordListHost {
 public:
  // Nothing is listed while a search runs: the search saves the rows the list holds.
  virtual bool IsSearching() const = 0;
  virtual int RecordPageSize() const = 0;
  virtual void ShowRecordStatus(const std::string& text) = 0;
  // Replaces the list's rows, a text per result column.
  virtual void ShowRecordRows(std::vector<std::vector<std::string>> rows) = 0;
  // Says something the person should know that needs no answer.
  virtual void Notify(const std::string& text) = 0;

 protected:
  ~RecordListHost() = default;
};

class RecordBrowser : public QObject {
  Q_OBJECT

 public:
  RecordBrowser(const store::Database& company, RecordListHost& host, PagingBar& pager,
                QObject* parent);

  // Lists the page of the source and returns success; a failed read leaves the list as it
  // was.
  bool List(const records::RecordSource& source, int page);
  // Lists the page shown last again, after its records changed: its rows, count and page
  // label follow the store. A page past the new last page shows the last page.
  void Relist();

  // What was listed last; null before the first listing.
  const std::optional<records::RecordSource>& Listed() const { return listed_; }
  bool ListsFolder() const;

 private:
  void ListOtherPage(int page);

  const store::Database& company_;
  RecordListHost& host_;
  PagingBar& pager_;
  std::optional<records::RecordSource> listed_;
  int page_ = 1;
};

}  // namespace qorvane::ui
