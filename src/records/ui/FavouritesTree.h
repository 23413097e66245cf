#pragma once

// The favourites folder tree ("trvFav"): the folders of the company store, kept in step with
// the folder commands without reading the store again.

#include <QTreeWidget>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/FavouriteFolders.h"
#include "store/Stores.h"

namespace qorvane::ui {

class FavouritesTree : public QTreeWidget {
  Q_OBJECT

 public:
  explicit FavouritesTree(QWidget* parent);

  // Fills the tree from the store, fully expanded and without a current folder; emits
  // nothing.
  void Reload(const store::Stores& stores);

  // The current node when it is selected: focus alone makes a node current, not selected.
  std::optional<records::FavouriteFolder> SelectedFolder() const;

  // Adds a new user folder as the last child of the selected node (at the top level without
  // one) and makes it current.
  void AddUnderSelected(const records::FavouriteFolder& folder);
  void RenameSelected(const std::string& name);
  // Removes the selected node; its children move up to its parent node, as the store's
  // folders do on delete.
  void RemoveSelected();

  // True when the selected folder is one the user made. Judged by the folder's stored image,
  // since a user folder holding sub-folders shows the parent image.
  bool SelectedIsUserFolder() const;

 signals:
  // The current node became this folder (not while loading).
  void FolderChosen(std::int64_t folderId);

 private:
  QTreeWidgetItem* SelectedItem() const;
  void NoteChoice();
  void AddNodes(QTreeWidgetItem* parentItem, const std::vector<records::FolderNode>& nodes);

  std::optional<std::int64_t> chosen_;  // the folder last announced by FolderChosen
};

}  // namespace qorvane::ui
