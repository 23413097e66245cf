#pragma once

// The paging commands under the result list: first, previous, next and last page, with the
// page label between them.

#include <QStyle>
#include <QWidget>
#include <optional>

#include "records/RecordPage.h"

class QLabel;
class QToolButton;

namespace qorvane::ui {

class PagingBar : public QWidget {
  Q_OBJECT

 public:
  explicit PagingBar(QWidget* parent);

  // Shows the page's label and enables the commands that lead somewhere from it.
  void ShowPage(const records::RecordPage& page);

 signals:
  void PageRequested(int page);

 private:
  QToolButton* AddCommand(const char* name, const char* hint, QStyle::StandardPixmap icon,
                          std::optional<int> records::PageTargets::*target);

  records::PageTargets targets_;
  QToolButton* first_ = nullptr;
  QToolButton* previous_ = nullptr;
  QToolButton* next_ = nullptr;
  QToolButton* last_ = nullptr;
  QLabel* label_ = nullptr;
};

}  // namespace qorvane::ui
