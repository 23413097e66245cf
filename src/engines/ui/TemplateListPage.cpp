/*
 * Shows the field templates as numbered rows and edits one at a time in the memo. rows_ is the
 * working copy. Choosing a row loads its text into the memo, SaveMemo writes the memo back into
 * rows_ and refreshes that row's template column, and Rows() hands out the edited copy. A memo
 * edit that is not saved is lost when another row is chosen.
 */
#include "engines/ui/TemplateListPage.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/ui/DialogButtons.h"
#include "engines/ui/BoxByteLimit.h"

namespace qorvane::ui {
namespace {

// Byte cap handed to LimitToCp936Bytes for the memo.
constexpr std::size_t kMemoLimit = 1500;
// Third column, the template text; columns 0 and 1 hold the 1-based number and the caption.
constexpr int kTemplateColumn = 2;

}  // namespace

TemplateListPage::TemplateListPage(bool debugMode, QWidget* parent) : QWidget(parent) {
  list_ = new QTreeWidget(this);
  list_->setObjectName(QStringLiteral("lstCom"));
  list_->setRootIsDecorated(false);
  list_->setHeaderLabels(
      {QStringLiteral("序号"), QStringLiteral("字段名称"), QStringLiteral("采集模板")});
  list_->header()->setStretchLastSection(true);
  connect(list_, &QTreeWidget::currentItemChanged, this, &TemplateListPage::RowChosen);
  memo_ = new QPlainTextEdit(this);
  memo_->setObjectName(QStringLiteral("mmoComTemplate"));
  LimitToCp936Bytes(*memo_, kMemoLimit);

  QPushButton* save = NamedButton(QStringLiteral("保存(&S)"), "btnSave", this);
  connect(save, &QPushButton::clicked, this, &TemplateListPage::SaveMemo);
  QPushButton* split = NamedButton(QStringLiteral("(:SP:)(&A)"), "btnSP", this);
  connect(split, &QPushButton::clicked, this, &TemplateListPage::InsertSplitMark);
  QPushButton* copy = NamedButton(QStringLiteral("复制"), "btnCopy", this);
  connect(copy, &QPushButton::clicked, this, &TemplateListPage::CopyRequested);
  QPushButton* clear = NamedButton(QStringLiteral("全清"), "btnClearAll", this);
  connect(clear, &QPushButton::clicked, this, &TemplateListPage::ClearAll);
  copy->setVisible(debugMode);
  clear->setVisible(debugMode);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(save);
  buttons->addWidget(split);
  buttons->addStretch(1);
  buttons->addWidget(copy);
  buttons->addWidget(clear);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_, 3);
  layout->addWidget(memo_, 1);
  layout->addLayout(buttons);
}

void TemplateListPage::Show(const std::vector<engines::FieldTemplate>& rows) {
  // The chosen row is kept by index before clear() drops the items, and it is restored only if the
  // new list is long enough: with row 4 chosen and 3 new rows, nothing is chosen.
  const int chosen = ChosenRow();
  rows_ = rows;
  list_->clear();
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    auto* item = new QTreeWidgetItem(list_);
    item->setText(0, QString::number(row + 1));
    item->setText(1, QString::fromStdString(rows_[row].caption));
    ShowRow(row);
  }
  if (chosen >= 0 && chosen < list_->topLevelItemCount()) {
    list_->setCurrentItem(list_->topLevelItem(chosen));
  }
}

void TemplateListPage::ShowRow(std::size_t row) {
  list_->topLevelItem(static_cast<int>(row))
      ->setText(kTemplateColumn, QString::fromStdString(rows_[row].text));
}

int TemplateListPage::ChosenRow() const {
  QTreeWidgetItem* item = list_->currentItem();
  return item == nullptr ? -1 : list_->indexOfTopLevelItem(item);
}

void TemplateListPage::RowChosen() {
  const int row = ChosenRow();
  // With no row chosen, the memo is emptied.
  memo_->setPlainText(row < 0 ? QString()
                              : QString::fromStdString(rows_[static_cast<std::size_t>(row)].text));
}

void TemplateListPage::SaveMemo() {
  const int row = ChosenRow();
  // Save does nothing when no row is chosen.
  if (row < 0) {
    return;
  }
  rows_[static_cast<std::size_t>(row)].text = memo_->toPlainText().toStdString();
  ShowRow(static_cast<std::size_t>(row));
}

void TemplateListPage::InsertSplitMark() {
  const QString mark = QStringLiteral("(:SP:)");
  // The mark also goes to the clipboard, so it can be pasted elsewhere after it is typed into the
  // memo.
  QApplication::clipboard()->setText(mark);
  memo_->insertPlainText(mark);
  memo_->setFocus();
}

void TemplateListPage::ClearAll() {
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    // Only the template texts are cleared; captions and the row count stay.
    rows_[row].text.clear();
    ShowRow(row);
  }
  // The memo is reloaded from the chosen row, which is now empty, so an unsaved edit there is
  // dropped as well.
  RowChosen();
}

}  // namespace qorvane::ui
