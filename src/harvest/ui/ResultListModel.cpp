#include "harvest/ui/ResultListModel.h"

#include <QBrush>
#include <QColor>

namespace qorvane::ui {
namespace {

// New rows become visible at most this often.
constexpr int kFlushIntervalMs = 100;
const QColor kEvenRowColour(233, 242, 252);

}  // namespace

ResultListModel::ResultListModel(const harvest::ResultBuffer& buffer, QIcon rowIcon,
                                 QObject* parent)
    : QAbstractTableModel(parent), buffer_(buffer), rowIcon_(std::move(rowIcon)) {
  flushTimer_.setSingleShot(true);
  flushTimer_.setInterval(kFlushIntervalMs);
  connect(&flushTimer_, &QTimer::timeout, this, &ResultListModel::Flush);
}

int ResultListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : shown_;
}

int ResultListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : harvest::kResultColumnCount;
}

QVariant ResultListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || static_cast<std::size_t>(index.row()) >= buffer_.Count()) {
    return {};
  }
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdString(
          buffer_.Rows()[static_cast<std::size_t>(index.row())].cells[index.column()]);
    case Qt::DecorationRole:
      return index.column() == harvest::kColNumber ? QVariant(rowIcon_) : QVariant();
    case Qt::BackgroundRole:
      return index.row() % 2 == 0 ? QVariant(QBrush(kEvenRowColour)) : QVariant();
    default:
      return {};
  }
}

QVariant ResultListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= harvest::kResultColumnCount) {
    return {};
  }
  return QString::fromStdString(harvest::ResultColumnCaptions()[section]);
}

void ResultListModel::RowsArrived() {
  if (!flushTimer_.isActive()) {
    flushTimer_.start();
  }
}

void ResultListModel::Cleared() {
  flushTimer_.stop();
  beginResetModel();
  shown_ = 0;
  endResetModel();
}

void ResultListModel::Flush() {
  flushTimer_.stop();
  const int total = static_cast<int>(buffer_.Count());
  if (total < shown_) {
    Cleared();
    return;
  }
  if (total == shown_) {
    return;
  }
  beginInsertRows(QModelIndex(), shown_, total - 1);
  shown_ = total;
  endInsertRows();
  emit RowsShown();
}

}  // namespace qorvane::ui
