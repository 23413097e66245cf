/*
 * Lets the user find engines by keyword and copy the edited engine's field templates into the
 * checked ones. Query asks copy_ for matching entries and lists them unchecked in the same order.
 * Confirm writes each row's check state back into copy_ by index and has it copy templates_ under
 * engineFieldKey_. Row i must therefore stand for entry i, which holds because Query is the only
 * code that fills the list.
 */
#include "engines/ui/TemplateCopyDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "base/ui/DialogButtons.h"
#include "base/ui/MessageBox.h"
#include "base/ui/WaitCursor.h"

namespace qorvane::ui {
TemplateCopyDialog::TemplateCopyDialog(const store::Stores& stores, std::string engineFieldKey,
                                       const QString& keyword,
                                       std::vector<engines::FieldTemplateRow> templates,
                                       QWidget* parent)
    : QDialog(parent),
      stores_(stores),
      engineFieldKey_(std::move(engineFieldKey)),
      templates_(std::move(templates)) {
  setObjectName(QStringLiteral("frmCopy"));
  setWindowTitle(QStringLiteral("复制"));
  // The box starts with the given keyword, so the first Query can run without typing.
  keyword_ = new QLineEdit(keyword, this);
  keyword_->setObjectName(QStringLiteral("edtKey"));
  QPushButton* query = NamedButton(QStringLiteral("查询"), "btnQuery", this);
  connect(query, &QPushButton::clicked, this, &TemplateCopyDialog::Query);
  engines_ = new QListWidget(this);
  engines_->setObjectName(QStringLiteral("lstEngines"));
  QPushButton* all = NamedButton(QStringLiteral("全选"), "btnSelectAll", this);
  connect(all, &QPushButton::clicked, this, [this] { CheckAll(true); });
  QPushButton* none = NamedButton(QStringLiteral("全清"), "btnClearAll", this);
  connect(none, &QPushButton::clicked, this, [this] { CheckAll(false); });
  // Confirm never calls accept, so after each copy it reports and the dialog stays open.
  const OkCancelButtons okCancel = AddOkCancelButtons(*this, [this] { Confirm(); });

  auto* keywordRow = new QHBoxLayout;
  keywordRow->addWidget(new QLabel(QStringLiteral("关键字："), this));
  keywordRow->addWidget(keyword_, 1);
  keywordRow->addWidget(query);
  auto* buttonRow = new QHBoxLayout;
  buttonRow->addWidget(all);
  buttonRow->addWidget(none);
  buttonRow->addStretch(1);
  buttonRow->addWidget(okCancel.box);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(keywordRow);
  layout->addWidget(engines_, 1);
  layout->addLayout(buttonRow);
  resize(420, 420);
}

void TemplateCopyDialog::Query() {
  // RunQuery replaces copy_'s entries, and the list is rebuilt from them so row indexes match
  // entry indexes.
  copy_.RunQuery(stores_, keyword_->text().toStdString());
  engines_->clear();
  for (const engines::TemplateCopy::Entry& entry : copy_.Entries()) {
    auto* item = new QListWidgetItem(QString::fromStdString(entry.text), engines_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
}

void TemplateCopyDialog::CheckAll(bool checked) {
  for (int row = 0; row < engines_->count(); ++row) {
    engines_->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  }
}

void TemplateCopyDialog::Confirm() {
  // Check states are pushed before the copy; with no query run the list is empty and nothing is
  // pushed.
  for (int row = 0; row < engines_->count(); ++row) {
    copy_.SetChecked(static_cast<std::size_t>(row),
                     engines_->item(row)->checkState() == Qt::Checked);
  }
  engines::TemplateCopy::Outcome outcome{};
  {
    // The wait cursor covers only the copy, so it is gone before either message box appears.
    const WaitCursor busy;
    outcome = copy_.Confirm(stores_, templates_, engineFieldKey_);
  }
  // QueryFirst is the only outcome that gives a warning; every other outcome is reported as done.
  if (outcome == engines::TemplateCopy::Outcome::QueryFirst) {
    MessageBox::Warning(this, QString::fromUtf8(engines::kQueryFirst));
    return;
  }
  MessageBox::Information(this, QString::fromUtf8(engines::kTemplateCopyDone));
}

}  // namespace qorvane::ui
