/*
 * Serves rows either from the live ResultBuffer or from a copy of stored rows held in storedRows_.
 * In buffer mode, shown_ counts the rows announced to views. Once a sort has run, searchOrder_
 * maps list rows to buffer rows, so the buffer itself is never reordered. RowsArrived arms a
 * single-shot timer whose Flush announces every new buffer row in one insert. ShowStoredRows and
 * ShowSearchRows switch modes with a model reset, and each switch throws away any sort order.
 */
#include "harvest/ui/ResultListModel.h"

#include <QBrush>
#include <QColor>
#include <algorithm>
#include <numeric>

namespace qorvane::ui {
namespace {

// New rows become visible at most this often.
constexpr int kFlushIntervalMs = 100;
// Only even rows get this background; odd rows keep the view's default.
const QColor kEvenRowColour(233, 242, 252);

// Only ASCII letters are folded, so the bytes of multibyte UTF-8 characters (0x80 and up) are left
// unchanged.
char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// UTF-8 bytes compare in character-code order.
bool TextBefore(const std::string& left, const std::string& right) {
  return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end(),
                                      [](char a, char b) {
                                        // Comparing as unsigned puts every byte of 0x80 or more
                                        // after ASCII, so "zeta" sorts before any Chinese text.
                                        return static_cast<unsigned char>(AsciiLower(a)) <
                                               static_cast<unsigned char>(AsciiLower(b));
                                      });
}

// Stored rows may hold fewer cells than there are columns. A missing cell compares as empty and so
// sorts first. The static empty string lets the function return a reference.
const std::string& CellOf(const std::vector<std::string>& cells, std::size_t column) {
  static const std::string kEmpty;
  return column < cells.size() ? cells[column] : kEmpty;
}

}  // namespace

ResultListModel::ResultListModel(const harvest::ResultBuffer& buffer, QIcon rowIcon,
                                 QObject* parent)
    : QAbstractTableModel(parent), buffer_(buffer), rowIcon_(std::move(rowIcon)) {
  // Because RowsArrived starts the timer only when it is idle, a steady stream of rows flushes at
  // most once every 100 ms instead of postponing the flush indefinitely.
  flushTimer_.setSingleShot(true);
  flushTimer_.setInterval(kFlushIntervalMs);
  connect(&flushTimer_, &QTimer::timeout, this, &ResultListModel::Flush);
}

int ResultListModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) {
    return 0;
  }
  // In stored mode the count comes from the stored vector, and shown_ is ignored.
  return storedRows_ ? static_cast<int>(storedRows_->size()) : shown_;
}

int ResultListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : harvest::kResultColumnCount;
}

QString ResultListModel::Text(std::size_t row, std::size_t column) const {
  if (storedRows_) {
    // A stored row shorter than the column count shows its missing cells as empty.
    const std::vector<std::string>& cells = (*storedRows_)[row];
    return column < cells.size() ? QString::fromStdString(cells[column]) : QString();
  }
  return QString::fromStdString(buffer_.Rows()[BufferRow(row)].cells[column]);
}

std::size_t ResultListModel::BufferRow(std::size_t row) const {
  return searchOrder_.empty() ? row : searchOrder_[row];
}

std::vector<std::string> ResultListModel::RowCells(int row) const {
  // Calling rowCount() with no argument uses the top-level parent, so the check follows whichever
  // mode is active.
  if (row < 0 || row >= rowCount()) {
    return {};
  }
  const auto index = static_cast<std::size_t>(row);
  if (storedRows_) {
    return (*storedRows_)[index];
  }
  const auto& cells = buffer_.Rows()[BufferRow(index)].cells;
  return {cells.begin(), cells.end()};
}

void ResultListModel::SortByColumn(int column) {
  if (column < 0 || column >= harvest::kResultColumnCount) {
    return;
  }
  const auto at = static_cast<std::size_t>(column);
  beginResetModel();
  if (storedRows_) {
    // The sort is stable, so rows with equal texts keep their current order. Sorting by one column
    // and then by another leaves the first column's order within each tie.
    std::stable_sort(storedRows_->begin(), storedRows_->end(),
                     [at](const auto& left, const auto& right) {
                       return TextBefore(CellOf(left, at), CellOf(right, at));
                     });
  } else {
    // The first sort builds the identity order 0..shown_-1. Buffer rows not yet flushed are not
    // part of it.
    if (searchOrder_.empty()) {
      searchOrder_.resize(static_cast<std::size_t>(shown_));
      std::iota(searchOrder_.begin(), searchOrder_.end(), std::size_t{0});
    }
    const auto& rows = buffer_.Rows();
    std::stable_sort(searchOrder_.begin(), searchOrder_.end(),
                     [&rows, at](std::size_t left, std::size_t right) {
                       // Only the indices move; the buffer's rows stay where they are.
                       return TextBefore(rows[left].cells[at], rows[right].cells[at]);
                     });
  }
  endResetModel();
}

void ResultListModel::RemoveStoredRows(std::vector<int> rows) {
  if (!storedRows_) {
    return;
  }
  // From the bottom up, so the rows still to go keep their places.
  std::sort(rows.begin(), rows.end(), std::greater<>());
  // After the descending sort, duplicates sit next to each other, so {2,5,2} becomes {5,2} and no
  // row is removed twice.
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  for (const int row : rows) {
    // rowCount() shrinks with each removal. Because rows go from the highest index down, the rows
    // still to remove keep their places.
    if (row < 0 || row >= rowCount()) {
      continue;
    }
    beginRemoveRows(QModelIndex(), row, row);
    storedRows_->erase(storedRows_->begin() + row);
    endRemoveRows();
  }
}

QVariant ResultListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) {
    return {};
  }
  switch (role) {
    case Qt::DisplayRole:
      return Text(static_cast<std::size_t>(index.row()), static_cast<std::size_t>(index.column()));
    case Qt::DecorationRole:
      // The icon appears only in the running-number column.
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
  // A timer that is already running is not restarted, so the first arrival in a burst sets the
  // flush time.
  if (!flushTimer_.isActive()) {
    flushTimer_.start();
  }
}

void ResultListModel::Cleared() {
  flushTimer_.stop();
  searchOrder_.clear();
  // In stored mode the list shows no buffer rows, so only the counter is zeroed, without a reset.
  // ShowSearchRows later sets it from the buffer's count.
  if (storedRows_) {
    shown_ = 0;
    return;
  }
  beginResetModel();
  shown_ = 0;
  endResetModel();
}

void ResultListModel::Flush() {
  // Stopping the timer also cancels a pending timeout when Flush is called directly.
  flushTimer_.stop();
  if (storedRows_) {
    return;
  }
  const int total = static_cast<int>(buffer_.Count());
  // A buffer smaller than shown_ must have been emptied since the last flush. The list is reset
  // instead of extended, and rows already back in the buffer wait for the next RowsArrived.
  if (total < shown_) {
    Cleared();
    return;
  }
  if (total == shown_) {
    return;
  }
  // Only the new tail is announced. With shown_ 10 and total 25, rows 10 to 24 are inserted.
  beginInsertRows(QModelIndex(), shown_, total - 1);
  // A sorted list gets the new indices appended, so late rows appear after the sorted ones. In
  // arrival order no mapping is needed.
  if (!searchOrder_.empty()) {
    for (int row = shown_; row < total; ++row) {
      searchOrder_.push_back(static_cast<std::size_t>(row));
    }
  }
  shown_ = total;
  endInsertRows();
  emit RowsShown();
}

void ResultListModel::ShowStoredRows(std::vector<std::vector<std::string>> rows) {
  flushTimer_.stop();
  beginResetModel();
  // The timer is stopped and any sort order of the search rows is dropped. Buffer rows keep
  // arriving unseen until ShowSearchRows.
  storedRows_ = std::move(rows);
  searchOrder_.clear();
  endResetModel();
}

void ResultListModel::ShowSearchRows() {
  if (!storedRows_) {
    return;
  }
  beginResetModel();
  storedRows_.reset();
  searchOrder_.clear();
  // Every row buffered so far appears at once, including rows that arrived while stored rows were
  // shown.
  shown_ = static_cast<int>(buffer_.Count());
  endResetModel();
}

}  // namespace qorvane::ui
