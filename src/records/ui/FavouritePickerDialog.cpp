/*
 * Loads the favourites tree once, at construction. OK and a double click both go through Confirm,
 * which closes the dialog only when a folder is selected and records that folder's id for
 * ChosenFolder.
 */
#include "records/ui/FavouritePickerDialog.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/ui/DialogButtons.h"
#include "records/ui/FavouritesTree.h"

namespace qorvane::ui {

FavouritePickerDialog::FavouritePickerDialog(const store::Stores& stores, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("收藏信息"));
  tree_ = new FavouritesTree(this);
  tree_->Reload(stores);
  connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this] { Confirm(); });
  const OkCancelButtons buttons = AddOkCancelButtons(*this, [this] { Confirm(); });
  buttons.ok->setDefault(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tree_);
  layout->addWidget(buttons.box);
  resize(300, 360);
}

void FavouritePickerDialog::Confirm() {
  // Without a folder there is nothing to put the records into; OK waits for one.
  if (const auto folder = tree_->SelectedFolder()) {
    // A node that is current but not selected gives no folder, so the dialog stays open.
    chosen_ = folder->id;
    accept();
  }
}

}  // namespace qorvane::ui
