/*
 * Builds the match-test tab: an address row with the test button, the template list with the
 * chosen row's result below it, and the fetched page beside them with its match details. The
 * dialog first passes the rows through ShowTemplates, then the fetched page and the per-row
 * results through ShowResults. Choosing a row reruns its template on the stored page and shows
 * where it matched.
 */
#include "engines/ui/MatchTestPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "engines/authoring/TemplateTest.h"
#include "engines/ui/MatchDetailsPanel.h"

namespace qorvane::ui {
namespace {

// Columns 0 and 1 hold the row number and the field caption.
constexpr int kTemplateColumn = 2;
constexpr int kResultColumn = 3;

QPlainTextEdit* ReadOnlyMemo(const char* name, QWidget* parent) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setObjectName(QString::fromLatin1(name));
  memo->setReadOnly(true);
  return memo;
}

}  // namespace

MatchTestPage::MatchTestPage(QWidget* parent) : QWidget(parent) {
  address_ = new QLineEdit(this);
  address_->setObjectName(QStringLiteral("edtTestUrl"));
  address_->setAttribute(Qt::WA_InputMethodEnabled, false);
  test_ = new QPushButton(QStringLiteral("测试(&T)"), this);
  test_->setObjectName(QStringLiteral("btnTest"));
  // The button only emits the request; the dialog does the fetch.
  connect(test_, &QPushButton::clicked, this, &MatchTestPage::TestRequested);
  auto* addressRow = new QHBoxLayout;
  addressRow->addWidget(new QLabel(QStringLiteral("网址："), this));
  addressRow->addWidget(address_, 1);
  addressRow->addWidget(test_);

  list_ = new QTreeWidget(this);
  list_->setObjectName(QStringLiteral("lsvTest"));
  list_->setRootIsDecorated(false);
  list_->setHeaderLabels({QStringLiteral("序号"), QStringLiteral("字段名称"),
                          QStringLiteral("采集模板"), QStringLiteral("匹配结果")});
  connect(list_, &QTreeWidget::currentItemChanged, this, &MatchTestPage::RowChosen);
  result_ = ReadOnlyMemo("mmoTestResult", this);
  pageText_ = ReadOnlyMemo("mmoPage", this);
  pageText_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The details panel highlights and selects inside pageText_, so both must show the same page.
  details_ = new MatchDetailsPanel(*pageText_, this);

  auto* pageSide = new QSplitter(Qt::Vertical, this);
  pageSide->addWidget(pageText_);
  pageSide->addWidget(details_);
  auto* rowSide = new QSplitter(Qt::Vertical, this);
  rowSide->addWidget(list_);
  rowSide->addWidget(result_);
  auto* sides = new QSplitter(Qt::Horizontal, this);
  sides->addWidget(rowSide);
  sides->addWidget(pageSide);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(addressRow);
  layout->addWidget(sides, 1);
}

// page_ stays empty until the next ShowResults, so RowChosen shows no details until then.
void MatchTestPage::ShowTemplates(const std::vector<engines::FieldTemplate>& rows) {
  rows_ = rows;
  page_.clear();
  pageText_->clear();
  result_->clear();
  list_->clear();
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    auto* item = new QTreeWidgetItem(list_);
    item->setText(0, QString::number(row + 1));
    item->setText(1, QString::fromStdString(rows_[row].caption));
    // Items are created in row order, so an item's top-level index is its index in rows_.
    item->setText(kTemplateColumn, QString::fromStdString(rows_[row].text));
  }
}

void MatchTestPage::ShowResults(const std::string& page, const std::vector<std::string>& results) {
  page_ = page;
  pageText_->setPlainText(QString::fromStdString(page_));
  // Results are paired with rows by index; surplus results are ignored, and rows without a result
  // keep an empty column.
  for (std::size_t row = 0; row < results.size() && row < rows_.size(); ++row) {
    list_->topLevelItem(static_cast<int>(row))
        ->setText(kResultColumn, QString::fromStdString(results[row]));
  }
  // Refreshes the row that is already current so that it shows the new page.
  RowChosen();
}

QString MatchTestPage::Address() const {
  return address_->text();
}

void MatchTestPage::SetTestEnabled(bool enabled) {
  test_->setEnabled(enabled);
}

void MatchTestPage::RowChosen() {
  QTreeWidgetItem* item = list_->currentItem();
  // The stored result is shown even before a page exists; the details need one.
  result_->setPlainText(item == nullptr ? QString() : item->text(kResultColumn));
  if (item == nullptr || page_.empty()) {
    return;
  }
  const engines::FieldTemplate& row =
      rows_[static_cast<std::size_t>(list_->indexOfTopLevelItem(item))];
  // The template is tested again on each selection, on the window's thread, against the stored
  // page.
  details_->Show(engines::TestTemplate(page_, row.text), page_);
}

}  // namespace qorvane::ui
