#pragma once

// The engine list as its view shows it: in the stored order until a header is clicked,
// then by that column, numbers by value and names as the locale orders them.

#include <QCollator>
#include <QSortFilterProxyModel>

namespace qorvane::ui {

class EngineSortProxy : public QSortFilterProxyModel {
 public:
  explicit EngineSortProxy(QObject* parent = nullptr);

 protected:
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

 private:
  QCollator collator_;
};

}  // namespace qorvane::ui
