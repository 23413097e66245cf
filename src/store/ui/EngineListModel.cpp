/*
 * Shows a store::EngineList as a flat table. kColumns gives each column its caption and width,
 * CellText gives the cell text, row.checked backs the check box in column 0, and highlighted
 * states colour the row. The model holds only a reference to the list, so callers that change the
 * list go through Append, Reload or RowChanged to let the attached views know.
 */
#include "store/ui/EngineListModel.h"

#include <QBrush>
#include <QColor>
#include <iterator>

namespace qorvane::ui {
namespace {

struct ColumnLook {
  const char* caption;
  int width;  // 0: the view's default
};

// In the order of store::EngineColumn.
constexpr ColumnLook kColumns[] = {
    {"序号", 0}, {"引擎名称", 200}, {"搜索状态", 80}, {"信息数量", 80}, {"页面数量", 80},
};
// A new EngineColumn after PageCount fails to compile until it gets a caption here, which keeps
// column numbers and captions in step.
static_assert(std::size(kColumns) == static_cast<std::size_t>(store::EngineColumn::PageCount) + 1);

constexpr int kColumnCount = static_cast<int>(std::size(kColumns));
const QColor kSearchingColour(204, 251, 231);

}  // namespace

EngineListModel::EngineListModel(store::EngineList& list, QObject* parent)
    : QAbstractTableModel(parent), list_(list) {}

int EngineListModel::rowCount(const QModelIndex& parent) const {
  // A valid parent means a cell is being asked for its children, and a flat table has none.
  return parent.isValid() ? 0 : list_.Count();
}

int EngineListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant EngineListModel::data(const QModelIndex& index, int role) const {
  // Rows past the end can be asked for between a change to the list and the Reload that reports
  // it.
  if (!index.isValid() || index.row() >= list_.Count()) {
    return {};
  }
  const store::EngineRow& row = list_.Rows()[static_cast<std::size_t>(index.row())];
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdString(
          list_.CellText(index.row(), static_cast<store::EngineColumn>(index.column())));
    case Qt::CheckStateRole:
      if (index.column() == 0) {
        // Only the first column carries the check box. Other columns return an empty value, so
        // views draw none.
        return row.checked ? Qt::Checked : Qt::Unchecked;
      }
      return {};
    case Qt::BackgroundRole:
      if (store::IsHighlightedState(row.engine.zt)) {
        return QBrush(kSearchingColour);
      }
      return {};
    default:
      return {};
  }
}

bool EngineListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // Only the check box is editable. Any other role or column is refused and leaves the list
  // untouched.
  if (role != Qt::CheckStateRole || index.column() != 0 || index.row() >= list_.Count()) {
    return false;
  }
  list_.Rows()[static_cast<std::size_t>(index.row())].checked =
      value.value<Qt::CheckState>() == Qt::Checked;
  emit dataChanged(index, index, {Qt::CheckStateRole});
  return true;
}

QVariant EngineListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= kColumnCount) {
    return {};
  }
  return QString::fromUtf8(kColumns[section].caption);
}

Qt::ItemFlags EngineListModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags result = QAbstractTableModel::flags(index);
  if (index.column() == 0) {
    // Without this flag, views draw the check box but do not let the user toggle it.
    result |= Qt::ItemIsUserCheckable;
  }
  return result;
}

int EngineListModel::ColumnWidth(int column) {
  return column >= 0 && column < kColumnCount ? kColumns[column].width : 0;
}

void EngineListModel::Reload() {
  // The list has already changed. An empty reset makes every view drop its rows and read them all
  // again.
  beginResetModel();
  endResetModel();
}

int EngineListModel::Append(store::Engine engine) {
  // Taken before appending, so it is the index of the new last row, e.g. 5 for a list that held 5
  // rows.
  const int row = list_.Count();
  beginInsertRows(QModelIndex(), row, row);
  list_.Append(std::move(engine));
  endInsertRows();
  return row;
}

void EngineListModel::RowChanged(int row) {
  if (row >= 0 && row < list_.Count()) {
    // Spans all columns and names no roles, so views refresh text, check box and colour alike.
    emit dataChanged(index(row, 0), index(row, kColumnCount - 1));
  }
}

}  // namespace qorvane::ui
