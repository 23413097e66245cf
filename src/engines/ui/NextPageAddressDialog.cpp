/*
 * Asks for a single address. Ask builds the dialog on the stack, runs it modally, and returns the
 * box's text only if Confirm accepted it, so a cancel comes back as empty text.
 */
#include "engines/ui/NextPageAddressDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "base/ui/DialogButtons.h"
#include "base/ui/MessageBox.h"

namespace qorvane::ui {

NextPageAddressDialog::NextPageAddressDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmInput"));
  setWindowTitle(QStringLiteral("手工输入"));
  address_ = new QLineEdit(this);
  address_->setObjectName(QStringLiteral("edtPageUrl"));
  address_->setMinimumWidth(420);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("请输入分类页面“下一页”的网址："), this));
  layout->addWidget(address_);
  layout->addWidget(AddOkCancelButtons(*this, [this] { Confirm(); }).box);
}

std::string NextPageAddressDialog::Address() const {
  // The text is returned untrimmed: Confirm only checks that trimming leaves something, so " x "
  // comes back with its spaces.
  return address_->text().toStdString();
}

std::string NextPageAddressDialog::Ask(QWidget* parent) {
  NextPageAddressDialog dialog(parent);
  return dialog.exec() == QDialog::Accepted ? dialog.Address() : std::string();
}

void NextPageAddressDialog::Confirm() {
  if (address_->text().trimmed().isEmpty()) {
    MessageBox::Information(this, QStringLiteral("网址不能为空，请重新输入"));
    return;
  }
  accept();
}

}  // namespace qorvane::ui
