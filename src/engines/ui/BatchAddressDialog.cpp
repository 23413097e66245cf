/*
 * Shows the editor's "^"-joined address box as a list with one item per address, and rebuilds the
 * box text from that list. The constructor builds the widgets, connects each button to a private
 * slot and splits the box into items. Every edit then works directly on the list widget, which is
 * the dialog's only state. Addresses() reads the items in row order and BoxText() joins them with
 * JoinAddressList. done() reports Accepted for every close, so the caller always takes BoxText().
 */
#include "engines/ui/BatchAddressDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "base/ui/MessageBox.h"
#include "engines/authoring/AddressList.h"
#include "engines/authoring/PastedAddresses.h"
#include "engines/ui/BatchGeneratorDialog.h"

namespace qorvane::ui {
namespace {

QPushButton* Button(const QString& caption, const char* name, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  // Not auto-default: a button that gets focus does not become the dialog's default, so Enter is
  // not sent to whichever button was last focused.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

BatchAddressDialog::BatchAddressDialog(const QString& box, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmplUrl"));
  setWindowTitle(QStringLiteral("批量网址"));

  address_ = new QLineEdit(this);
  address_->setObjectName(QStringLiteral("edtUrl"));
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("lstUrl"));
  list_->setMinimumSize(460, 260);

  QPushButton* add = Button(QStringLiteral("添加(&A)"), "btnAdd", this);
  QPushButton* generate = Button(QStringLiteral("批量添加"), "btnBatchAdd", this);
  QPushButton* paste = Button(QStringLiteral("粘贴"), "btnPaste", this);
  QPushButton* remove = Button(QStringLiteral("删除(&D)"), "btnDelete", this);
  QPushButton* clear = Button(QStringLiteral("全部清空"), "btnClear", this);
  QPushButton* close = Button(QStringLiteral("关闭"), "btnClose", this);

  auto* layout = new QGridLayout(this);
  layout->addWidget(address_, 0, 0);
  layout->addWidget(add, 0, 1);
  // The list spans rows 1 to 6 of column 0, beside the five buttons that follow Add in column 1.
  layout->addWidget(list_, 1, 0, 6, 1);
  int row = 1;
  for (QPushButton* button : {generate, paste, remove, clear, close}) {
    layout->addWidget(button, row++, 1);
  }
  // row is 6 after the loop; stretching that empty row keeps the buttons packed at the top.
  layout->setRowStretch(row, 1);

  connect(add, &QPushButton::clicked, this, &BatchAddressDialog::AddTyped);
  connect(generate, &QPushButton::clicked, this, &BatchAddressDialog::Generate);
  connect(paste, &QPushButton::clicked, this, &BatchAddressDialog::Paste);
  connect(remove, &QPushButton::clicked, this, &BatchAddressDialog::RemoveSelected);
  connect(clear, &QPushButton::clicked, this, &BatchAddressDialog::ClearAll);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  connect(list_, &QListWidget::itemDoubleClicked, this, &BatchAddressDialog::EditItem);

  // The existing box is split into items here, so the list opens with the editor's current
  // addresses.
  Append(engines::SplitAddressList(box.toStdString()));
}

QString BatchAddressDialog::BoxText() const {
  return QString::fromStdString(engines::JoinAddressList(Addresses()));
}

void BatchAddressDialog::done(int /*result*/) {
  // The list is the editor's box however the dialog is closed; there is nothing to cancel.
  QDialog::done(Accepted);
}

std::vector<std::string> BatchAddressDialog::Addresses() const {
  std::vector<std::string> addresses;
  addresses.reserve(static_cast<std::size_t>(list_->count()));
  // Row order is box order, so the joined text lists the addresses as they appear in the dialog.
  for (int i = 0; i < list_->count(); ++i) {
    addresses.push_back(list_->item(i)->text().toStdString());
  }
  return addresses;
}

void BatchAddressDialog::Append(const std::vector<std::string>& addresses) {
  QStringList items;
  items.reserve(static_cast<qsizetype>(addresses.size()));
  for (const std::string& address : addresses) {
    items.append(QString::fromStdString(address));
  }
  list_->addItems(items);
}

void BatchAddressDialog::AddTyped() {
  std::vector<std::string> addresses = Addresses();
  // AddTypedAddress works on a copy of the current list. When it returns no refusal, the code
  // takes the copy's last element as the new item and appends it. A refusal is shown instead and
  // focus goes back to the typed box.
  if (const auto refusal = engines::AddTypedAddress(addresses, address_->text().toStdString())) {
    MessageBox::Information(this, QString::fromStdString(*refusal));
    address_->setFocus();
    return;
  }
  list_->addItem(QString::fromStdString(addresses.back()));
}

void BatchAddressDialog::Generate() {
  BatchGeneratorDialog generator(this);
  if (generator.exec() == QDialog::Accepted) {
    Append(generator.Generated());
  }
}

void BatchAddressDialog::Paste() {
  const QString pasted = QApplication::clipboard()->text();
  // Pasting replaces the whole list with the clipboard's addresses rather than adding to them.
  list_->clear();
  Append(engines::SplitPastedAddresses(pasted.toStdString()));
}

void BatchAddressDialog::RemoveSelected() {
  const QList<QListWidgetItem*> selected = list_->selectedItems();
  if (!selected.isEmpty()) {
    // Only the first entry of selectedItems() is removed. takeItem detaches it from the list, and
    // delete frees it because the list no longer owns it.
    delete list_->takeItem(list_->row(selected.front()));
  }
}

void BatchAddressDialog::ClearAll() {
  if (MessageBox::Question(this, QStringLiteral("您确定全部清空该网址列表吗？"),
                           MessageBox::Answer::No)) {
    list_->clear();
  }
}

void BatchAddressDialog::EditItem(QListWidgetItem* item) {
  // itemDoubleClicked can pass a null item; there is then nothing to move.
  if (item == nullptr) {
    return;
  }
  address_->setText(item->text());
  // The item leaves the list while it is edited. It comes back only through Add, which appends it
  // at the end, so an edited address moves to the bottom.
  delete list_->takeItem(list_->row(item));
  address_->setFocus();
}

}  // namespace qorvane::ui
