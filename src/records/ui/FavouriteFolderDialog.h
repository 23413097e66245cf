#pragma once

// The favourites folder dialog "分类": creates a folder under a parent, or renames one.

#include <QDialog>
#include <cstdint>
#include <string>

#include "records/FavouriteFolders.h"
#include "store/Stores.h"

class QLineEdit;

namespace qorvane::ui {

class FavouriteFolderDialog : public QDialog {
  Q_OBJECT

 public:
  // Creation mode: a new folder under parentId (records::kTopLevelFolder or a folder).
  FavouriteFolderDialog(const store::Stores& stores, std::int64_t parentId, QWidget* parent);
  // Rename mode: a new name for folder.
  FavouriteFolderDialog(const store::Stores& stores, const records::FavouriteFolder& folder,
                        QWidget* parent);

  // After OK: the folder as stored, its name cut to the column.
  const records::FavouriteFolder& CreatedFolder() const { return folder_; }
  const std::string& FolderName() const { return folder_.name; }

 private:
  void Build(const QString& name);
  void Confirm();
  void Store(const std::string& name);

  const store::Stores& stores_;
  records::FavouriteFolder folder_;
  const bool renaming_;
  QLineEdit* nameEdit_ = nullptr;
};

}  // namespace qorvane::ui
