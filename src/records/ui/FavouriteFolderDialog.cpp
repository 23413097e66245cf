/*
 * Asks for a favourites folder name and then either creates the folder under a parent or renames
 * an existing one, depending on which constructor ran. Both paths build the same parent-and-name
 * layout. Confirm stores the change through the records functions, and only when that succeeds
 * does it keep the name as FitFolderName returns it and close the dialog.
 */
#include "records/ui/FavouriteFolderDialog.h"

#include <QLineEdit>
#include <string_view>

#include "base/ui/MessageBox.h"
#include "base/ui/ParentNameLayout.h"
#include "store/Database.h"

namespace qorvane::ui {

FavouriteFolderDialog::FavouriteFolderDialog(const store::Stores& stores, std::int64_t parentId,
                                             QWidget* parent)
    : QDialog(parent), stores_(stores), renaming_(false) {
  // In creation mode only the parent is known; Store fills in the id once the folder exists.
  folder_.parentId = parentId;
  Build(QString());
}

FavouriteFolderDialog::FavouriteFolderDialog(const store::Stores& stores,
                                             const records::FavouriteFolder& folder,
                                             QWidget* parent)
    : QDialog(parent), stores_(stores), folder_(folder), renaming_(true) {
  Build(QString::fromStdString(folder.name));
}

void FavouriteFolderDialog::Build(const QString& name) {
  const QString parentCaption =
      QString::fromStdString(records::ParentCaption(stores_, folder_.parentId));
  nameEdit_ =
      BuildParentNameLayout(*this, QStringLiteral("收藏夹分类"), parentCaption, name, [this] {
        Confirm();
      }).name;
}

void FavouriteFolderDialog::Confirm() {
  const std::string name = nameEdit_->text().toStdString();
  try {
    Store(name);
  } catch (const records::FavouritesError& e) {
    MessageBox::Information(this, QString::fromUtf8(e.what()));
    if (std::string_view(e.what()) == "名称不能为空") {
      nameEdit_->setFocus();
    }
    return;
  } catch (const store::StoreError& e) {
    MessageBox::Warning(this, QString::fromUtf8(e.what()));
    return;
  }
  // Set only after storing succeeded, so CreatedFolder and FolderName report the fitted name
  // rather than the typed one.
  folder_.name = records::FitFolderName(name);
  accept();
}

void FavouriteFolderDialog::Store(const std::string& name) {
  if (renaming_) {
    records::RenameFolder(stores_, folder_.id, name);
  } else {
    folder_.id = records::CreateFolder(stores_, folder_.parentId, name);
  }
}

}  // namespace qorvane::ui
