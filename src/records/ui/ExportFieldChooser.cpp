/*
 * Lets the person pick and order the captions an export writes, using two lists. Captions start in
 * the available list and move to the chosen list by double click or the arrow buttons, and back
 * the same way. Single moves take the item out of one list and add it to the other, so a caption
 * sits in one list at a time; ChooseAll and UnchooseAll instead rebuild both lists from the
 * standard captions. The chosen list's order, changed with the up and down buttons, is the order
 * FieldList joins with commas, and OK closes the dialog only once at least one field is chosen.
 */
#include "records/ui/ExportFieldChooser.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/ui/DialogButtons.h"
#include "base/ui/MessageBox.h"

namespace qorvane::ui {
namespace {

// The thirteen standard captions, built once on first use; the available list and the all/none
// buttons all rebuild from this list in this order.
const QStringList& StandardCaptions() {
  static const QStringList kCaptions = {
      QStringLiteral("公司名称"), QStringLiteral("联系人"),   QStringLiteral("职务"),
      QStringLiteral("联系电话"), QStringLiteral("传真号码"), QStringLiteral("手机号码"),
      QStringLiteral("地址"),     QStringLiteral("邮编"),     QStringLiteral("经营范围"),
      QStringLiteral("邮件地址"), QStringLiteral("网址"),     QStringLiteral("公司简介"),
      QStringLiteral("数据来源")};
  return kCaptions;
}

// Moves the current item of from to the end of to; the first item left becomes current.
void MoveCurrent(QListWidget& from, QListWidget& to) {
  // takeItem returns null for row -1 (no current item, or an empty list), so nothing moves then.
  QListWidgetItem* item = from.takeItem(from.currentRow());
  if (item == nullptr) {
    return;
  }
  // The detached item keeps its text, so it can later move back under the same caption.
  to.addItem(item);
  // Resetting to row 0 keeps a current item for the next click; once the list is empty there is
  // none, and further clicks do nothing.
  if (from.count() > 0) {
    from.setCurrentRow(0);
  }
}

}  // namespace

ExportFieldChooser::ExportFieldChooser(const QString& prefill, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmExportField"));
  setWindowTitle(QStringLiteral("自定义导出字段"));
  available_ = new QListWidget(this);
  available_->setObjectName(QStringLiteral("lstFields"));
  available_->addItems(StandardCaptions());
  chosen_ = new QListWidget(this);
  chosen_->setObjectName(QStringLiteral("lstChosen"));
  // Prefill captions are matched exactly against the standard ones and unknown ones are dropped. A
  // caption given twice moves only once, because after the first match it is no longer in the
  // available list. Example: "邮编,,联系人" chooses 邮编 then 联系人; the empty part is skipped.
  for (const QString& caption : prefill.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const QList<QListWidgetItem*> found = available_->findItems(caption, Qt::MatchExactly);
    if (!found.isEmpty()) {
      chosen_->addItem(available_->takeItem(available_->row(found.front())));
    }
  }
  // The slots take no arguments, so the item the signal passes is dropped and the current item
  // moves instead.
  connect(available_, &QListWidget::itemDoubleClicked, this, &ExportFieldChooser::Choose);
  connect(chosen_, &QListWidget::itemDoubleClicked, this, &ExportFieldChooser::Unchoose);

  // Builds a tool button whose click runs act; the name is read as Latin-1 and the hint as UTF-8
  // for the tooltip.
  const auto makeButton = [this](const QString& text, const char* name, const char* hint,
                                 auto act) {
    auto* button = new QToolButton(this);
    button->setText(text);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(QString::fromUtf8(hint));
    connect(button, &QToolButton::clicked, this, act);
    return button;
  };
  auto* moves = new QVBoxLayout;
  moves->addStretch();
  moves->addWidget(
      makeButton(QStringLiteral(">>"), "btnChooseAll", "全部选择", [this] { ChooseAll(); }));
  moves->addWidget(
      makeButton(QStringLiteral(">"), "btnChoose", "选择该字段", [this] { Choose(); }));
  moves->addWidget(
      makeButton(QStringLiteral("<"), "btnUnchoose", "删除该字段", [this] { Unchoose(); }));
  moves->addWidget(
      makeButton(QStringLiteral("<<"), "btnUnchooseAll", "全部不选", [this] { UnchooseAll(); }));
  moves->addStretch();
  auto* order = new QVBoxLayout;
  order->addStretch();
  // Up and down show only the style's arrow icons, so their text is empty.
  QToolButton* up = makeButton(QString(), "btnUp", "向上移动", [this] { MoveChosen(-1); });
  up->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
  order->addWidget(up);
  QToolButton* down = makeButton(QString(), "btnDown", "向下移动", [this] { MoveChosen(1); });
  down->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
  order->addWidget(down);
  order->addStretch();

  auto* lists = new QGridLayout;
  lists->addWidget(new QLabel(QStringLiteral("字段列表："), this), 0, 0);
  lists->addWidget(new QLabel(QStringLiteral("您选择的字段："), this), 0, 2);
  lists->addWidget(available_, 1, 0);
  lists->addLayout(moves, 1, 1);
  lists->addWidget(chosen_, 1, 2);
  lists->addLayout(order, 1, 3);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(lists);
  // OK goes through Confirm rather than straight to accept, so an empty choice is refused.
  layout->addWidget(AddOkCancelButtons(*this, [this] { Confirm(); }).box);
}

// Example: a chosen list holding 联系人 then 地址 gives "联系人,地址"; an empty list gives an empty string.
QString ExportFieldChooser::FieldList() const {
  QStringList captions;
  for (int row = 0; row < chosen_->count(); ++row) {
    captions << chosen_->item(row)->text();
  }
  return captions.join(QLatin1Char(','));
}

void ExportFieldChooser::Choose() {
  MoveCurrent(*available_, *chosen_);
}

void ExportFieldChooser::Unchoose() {
  MoveCurrent(*chosen_, *available_);
}

// Both lists are rebuilt rather than moved, so any order set with the up and down buttons is lost.
void ExportFieldChooser::ChooseAll() {
  available_->clear();
  chosen_->clear();
  chosen_->addItems(StandardCaptions());
}

// The available list returns to the standard order, however the items had been moved before.
void ExportFieldChooser::UnchooseAll() {
  chosen_->clear();
  available_->clear();
  available_->addItems(StandardCaptions());
}

// Moves the current chosen item by step rows, -1 up or 1 down. Example: with three items and row 2
// current, step 1 gives target 3, past the end, so nothing happens; step -1 moves it to row 1 and
// keeps it current, so repeated clicks keep moving the same item.
void ExportFieldChooser::MoveChosen(int step) {
  const int row = chosen_->currentRow();
  const int target = row + step;
  if (row < 0 || target < 0 || target >= chosen_->count()) {
    return;
  }
  chosen_->insertItem(target, chosen_->takeItem(row));
  chosen_->setCurrentRow(target);
}

void ExportFieldChooser::Confirm() {
  if (chosen_->count() == 0) {
    MessageBox::Information(this, QStringLiteral("请至少选择一个字段"));
    return;
  }
  accept();
}

}  // namespace qorvane::ui
