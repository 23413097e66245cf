/*
 * Builds a dialog's OK/Cancel box, with the object names tests look for, and plain named push
 * buttons.
 */
#include "base/ui/DialogButtons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace qorvane::ui {

OkCancelButtons AddOkCancelButtons(QDialog& dialog, std::function<void()> confirm) {
  // The box is parented to the dialog, which owns it; the caller still places it in a layout.
  auto* buttons = new QDialogButtonBox(&dialog);
  QPushButton* ok = buttons->addButton(QStringLiteral("确定(&O)"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("btnOk"));
  QPushButton* cancel =
      buttons->addButton(QStringLiteral("取消(&C)"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("btnCancel"));
  // OK does not accept on its own: confirm must call accept. The dialog is the connection context,
  // so the connection ends with the dialog.
  QObject::connect(ok, &QPushButton::clicked, &dialog, std::move(confirm));
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  return {buttons, ok};
}

QPushButton* NamedButton(const QString& caption, const char* name, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

}  // namespace qorvane::ui
