/*
 * Shows the category tree and, whenever the current item changes, puts the category's name in the
 * read-only field if that category can hold engines. Confirm accepts only such a category and
 * copies its record into target_. The constructor opens on the engine's own category by matching
 * node pointers, so engineCategory must be a node of the tree passed in.
 */
#include "store/ui/MoveEngineDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "base/ui/DialogButtons.h"
#include "base/ui/MessageBox.h"
#include "base/ui/ReadOnlyField.h"
#include "store/CategoryCommands.h"
#include "store/ui/CategoryTreeItems.h"

namespace qorvane::ui {

MoveEngineDialog::MoveEngineDialog(const store::CategoryTree& categories,
                                   const store::CategoryNode* engineCategory, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("frmMoveEngine"));
  setWindowTitle(QStringLiteral("移动引擎"));
  tree_ = new QTreeWidget(this);
  tree_->setObjectName(QStringLiteral("trvSort"));
  tree_->setHeaderHidden(true);
  FillCategoryTree(*tree_, categories);
  categoryEdit_ = new QLineEdit(this);
  categoryEdit_->setObjectName(QStringLiteral("edtCategory"));
  MakeReadOnlyField(*categoryEdit_);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("类别名称："), categoryEdit_);
  QDialogButtonBox* buttons = AddOkCancelButtons(*this, [this] { Confirm(); }).box;
  // Connected before the current item is set below, so the field already shows the engine's
  // category when the dialog opens.
  connect(tree_, &QTreeWidget::currentItemChanged, this, &MoveEngineDialog::ShowSelectedCategory);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tree_);
  layout->addLayout(form);
  layout->addWidget(buttons);
  resize(320, 440);
  // Enter at once leaves the engine where it is rather than filing it under a root.
  for (QTreeWidgetItemIterator it(tree_); *it != nullptr; ++it) {
    // Compares node addresses, not names, so two categories with the same name are still told
    // apart.
    if (engineCategory != nullptr && NodeOf(*it) == engineCategory) {
      tree_->setCurrentItem(*it);
      break;
    }
  }
  tree_->setFocus();
}

void MoveEngineDialog::ShowSelectedCategory() {
  const store::CategoryNode* node = NodeOf(tree_->currentItem());
  categoryEdit_->setText(node != nullptr && store::HoldsCategoryEngines(node->record)
                             ? QString::fromStdString(node->record.name)
                             : QString());
}

void MoveEngineDialog::Confirm() {
  const store::CategoryNode* node = NodeOf(tree_->currentItem());
  // No selection and a category that cannot hold engines are refused alike. The dialog stays open
  // with focus back on the tree.
  if (node == nullptr || !store::HoldsCategoryEngines(node->record)) {
    MessageBox::Information(this, QStringLiteral("选定类别不能为空，请重新选择"));
    tree_->setFocus();
    return;
  }
  target_ = node->record;
  accept();
}

}  // namespace qorvane::ui
