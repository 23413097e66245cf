#pragma once

// The dialog "收藏信息": the person picks the favourites folder that records go into. It
// changes nothing in the store.

#include <QDialog>
#include <cstdint>

#include "records/FavouriteFolders.h"
#include "store/Stores.h"

namespace qorvane::ui {

class FavouritesTree;

class FavouritePickerDialog : public QDialog {
  Q_OBJECT

 public:
  FavouritePickerDialog(const store::Stores& stores, QWidget* parent);

  // The folder picked with OK or a double click.
  std::int64_t ChosenFolder() const { return chosen_; }

 private:
  void Confirm();

  FavouritesTree* tree_ = nullptr;
  std::int64_t chosen_ = records::kTopLevelFolder;
};

}  // namespace qorvane::ui
