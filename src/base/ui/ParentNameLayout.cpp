/*
 * Builds the shared category dialog: a read-only parent field and an editable name field in a
 * form, optionally inside a group box, above the OK/Cancel row.
 */
#include "base/ui/ParentNameLayout.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/ui/DialogButtons.h"
#include "base/ui/ReadOnlyField.h"

namespace qorvane::ui {

ParentNameFields BuildParentNameLayout(QDialog& dialog, const QString& groupTitle,
                                       const QString& parentCaption, const QString& name,
                                       std::function<void()> confirm) {
  dialog.setWindowTitle(QStringLiteral("分类"));
  auto* parentEdit = new QLineEdit(parentCaption, &dialog);
  parentEdit->setObjectName(QStringLiteral("edtParent"));
  // The parent is shown, not edited; the field takes the window background so it looks fixed.
  MakeReadOnlyField(*parentEdit);
  auto* nameEdit = new QLineEdit(name, &dialog);
  nameEdit->setObjectName(QStringLiteral("edtName"));
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("上级分类："), parentEdit);
  form->addRow(QStringLiteral("分类名称："), nameEdit);
  const OkCancelButtons buttons = AddOkCancelButtons(dialog, std::move(confirm));
  // OK is the default button, so Enter in the name field runs confirm.
  buttons.ok->setDefault(true);
  auto* layout = new QVBoxLayout(&dialog);
  // An empty title puts the form straight into the dialog, without a group box.
  if (groupTitle.isEmpty()) {
    layout->addLayout(form);
  } else {
    auto* group = new QGroupBox(groupTitle, &dialog);
    group->setLayout(form);
    layout->addWidget(group);
  }
  layout->addWidget(buttons.box);
  // The width is fixed at 360 pixels; the height follows the layout's size hint so no row is
  // clipped.
  dialog.resize(360, dialog.sizeHint().height());
  // The focus goes to the name, the only field the person edits.
  nameEdit->setFocus();
  return {parentEdit, nameEdit};
}

}  // namespace qorvane::ui
