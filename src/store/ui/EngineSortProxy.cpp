#include "store/ui/EngineSortProxy.h"

namespace qorvane::ui {

EngineSortProxy::EngineSortProxy(QObject* parent)
    : QSortFilterProxyModel(parent), collator_(QLocale(QLocale::Chinese, QLocale::China)) {
  // "10" after "9", and "2/5" before "12/20".
  collator_.setNumericMode(true);
}

bool EngineSortProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  const int order = collator_.compare(left.data().toString(), right.data().toString());
  // Equal cells keep the stored order.
  return order != 0 ? order < 0 : left.row() < right.row();
}

}  // namespace qorvane::ui
