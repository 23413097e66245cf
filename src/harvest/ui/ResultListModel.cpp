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
  if (parent.isValid()) {
    return 0;
  }
  return storedRows_ ? static_cast<int>(storedRows_->size()) : shown_;
}

int ResultListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : harvest::kResultColumnCount;
}

QString ResultListModel::Text(std::size_t row, std::size_t column) const {
  if (storedRows_) {
    const std::vector<std::string>& cells = (*storedRows_)[row];
    return column < cells.size() ? QString::fromStdString(cells[column]) : QString();
  }
  return QString::fromStdString(buffer_.Rows()[row].cells[column]);
}

QVariant ResultListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) {
    return {};
  }
  switch (role) {
    case Qt::DisplayRole:
      return Text(static_cast<std::size_t>(index.row()), static_cast<std::size_t>(index.column()));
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
  if (storedRows_) {
    shown_ = 0;
    return;
  }
  beginResetModel();
  shown_ = 0;
  endResetModel();
}

void ResultListModel::Flush() {
  flushTimer_.stop();
  if (storedRows_) {
    return;
  }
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

void ResultListModel::ShowStoredRows(std::vector<std::vector<std::string>> rows) {
  flushTimer_.stop();
  beginResetModel();
  storedRows_ = std::move(rows);
  endResetModel();
}

void ResultListModel::ShowSearchRows() {
  if (!storedRows_) {
    return;
  }
  beginResetModel();
  storedRows_.reset();
  shown_ = static_cast<int>(buffer_.Count());
  endResetModel();
}

}  // namespace qorvane::ui
