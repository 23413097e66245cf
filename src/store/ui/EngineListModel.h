#pragma once

// One engine list (lsvYX or lsvYX2) as a table model: the rows of a store::EngineList with
// their check boxes, cells and the colour of engines being searched.

#include <QAbstractTableModel>

#include "store/EngineList.h"

namespace qorvane::ui {

class EngineListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  EngineListModel(store::EngineList& list, QObject* parent);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // The width a view gives the column; 0 leaves it to the view.
  static int ColumnWidth(int column);

  store::EngineList& List() { return list_; }
  // The list was refilled or rows came and went.
  void Reload();
  // Appends a checked row for the engine and returns its row.
  int Append(store::Engine engine);
  // One row's cells, state or check changed.
  void RowChanged(int row);

 private:
  store::EngineList& list_;
};

}  // namespace qorvane::ui
