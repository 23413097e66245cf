/*
 * Builds the batch generator's form: an address with its hints, a number row and a letter row
 * chosen by two radio buttons, and OK/Cancel. OK runs Confirm, which packs every box into a
 * GeneratorInput and passes it to GenerateAddresses. A refusal shows its message and focuses the
 * box it names. Success stores the addresses in generated_ and accepts. ShowMode enables the range
 * boxes of the chosen mode and runs whenever the number button toggles.
 */
#include "engines/ui/BatchGeneratorDialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <limits>

#include "base/ui/DialogButtons.h"
#include "base/ui/MessageBox.h"

namespace qorvane::ui {
namespace {

QSpinBox* NumberBox(const char* name, int minimum, int maximum, int value, QWidget* parent) {
  auto* box = new QSpinBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  // The range is set before the value so that a start value outside QSpinBox's default range of 0
  // to 99 is not clamped.
  box->setRange(minimum, maximum);
  box->setValue(value);
  return box;
}

QLineEdit* LetterBox(const char* name, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  // One character per box. The width fits three wide letters plus a small margin.
  box->setMaxLength(1);
  box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("WWW")) + 12);
  return box;
}

QLabel* Hint(const QString& text, QWidget* parent) {
  auto* hint = new QLabel(text, parent);
  // Plain text, so hints such as "<(PAGENUM)*60-1>" are never read as rich-text markup.
  hint->setTextFormat(Qt::PlainText);
  return hint;
}

}  // namespace

BatchGeneratorDialog::BatchGeneratorDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmPLAdd"));
  setWindowTitle(QStringLiteral("批量添加"));

  address_ = new QLineEdit(this);
  address_->setObjectName(QStringLiteral("edtUrl"));
  address_->setMinimumWidth(360);
  auto* addressRow = new QHBoxLayout;
  addressRow->addWidget(new QLabel(QStringLiteral("网址："), this));
  addressRow->addWidget(address_, 1);

  auto* hints = new QVBoxLayout;
  hints->addWidget(Hint(QStringLiteral("例如：http://www.example.com/company/(*).asp"), this));
  hints->addWidget(Hint(QStringLiteral("(*)表示批量参数"), this));
  hints->addWidget(Hint(QStringLiteral("(PAGENUM)表示页码"), this));
  hints->addWidget(Hint(QStringLiteral("支持表达式，用<>括起来表示，例如<(PAGENUM)*60-1>"), this));

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(addressRow);
  layout->addLayout(hints);
  layout->addWidget(BuildNumberRow());
  layout->addWidget(BuildLetterRow());
  // OK runs Confirm instead of accepting directly, so the dialog closes only when generation
  // succeeds.
  layout->addWidget(AddOkCancelButtons(*this, [this] { Confirm(); }).box);

  // The two modes sit in rows of their own, so a group makes them exclusive.
  auto* modes = new QButtonGroup(this);
  // The radio buttons exist only after BuildNumberRow and BuildLetterRow have run above, so the
  // group is formed here.
  modes->addButton(numberMode_);
  modes->addButton(letterMode_);
  numberMode_->setChecked(true);
  connect(numberMode_, &QRadioButton::toggled, this, &BatchGeneratorDialog::ShowMode);
  // The number button is checked before the toggled connection exists, so ShowMode is called once
  // here to set the starting enabled state.
  ShowMode();
}

QWidget* BatchGeneratorDialog::BuildNumberRow() {
  auto* row = new QWidget(this);
  numberMode_ = new QRadioButton(QStringLiteral("数字 从"), row);
  numberMode_->setObjectName(QStringLiteral("rdoSZ"));
  // Start and end each accept the whole int range, and the dialog does not compare them with each
  // other.
  firstNumber_ = NumberBox("edtSZStart", std::numeric_limits<int>::min(),
                           std::numeric_limits<int>::max(), 0, row);
  lastNumber_ = NumberBox("edtSZEnd", std::numeric_limits<int>::min(),
                          std::numeric_limits<int>::max(), 0, row);
  // The wildcard width runs from 1 to 100 with a default of 2; the step runs from 1 to 10000 with
  // a default of 1.
  width_ = NumberBox("edtSZLEn", 1, 100, 2, row);
  step_ = NumberBox("edtBJ", 1, 10000, 1, row);
  auto* grid = new QGridLayout(row);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(numberMode_, 0, 0);
  grid->addWidget(firstNumber_, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("至"), row), 0, 2);
  grid->addWidget(lastNumber_, 0, 3);
  grid->addWidget(new QLabel(QStringLiteral("通配符长度："), row), 1, 0, Qt::AlignRight);
  grid->addWidget(width_, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("步进值："), row), 1, 2);
  grid->addWidget(step_, 1, 3);
  return row;
}

QWidget* BatchGeneratorDialog::BuildLetterRow() {
  auto* row = new QWidget(this);
  letterMode_ = new QRadioButton(QStringLiteral("字母 从"), row);
  letterMode_->setObjectName(QStringLiteral("rdoZM"));
  firstLetter_ = LetterBox("edtZMStart", row);
  lastLetter_ = LetterBox("edtZMEnd", row);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->addWidget(letterMode_);
  line->addWidget(firstLetter_);
  line->addWidget(new QLabel(QStringLiteral("至"), row));
  line->addWidget(lastLetter_);
  line->addStretch(1);
  return row;
}

void BatchGeneratorDialog::ShowMode() {
  const bool numbers = numberMode_->isChecked();
  // Width and step stay open in both modes.
  firstNumber_->setEnabled(numbers);
  lastNumber_->setEnabled(numbers);
  firstLetter_->setEnabled(!numbers);
  lastLetter_->setEnabled(!numbers);
}

engines::GeneratorInput BatchGeneratorDialog::Input() const {
  engines::GeneratorInput input;
  input.address = address_->text().toStdString();
  // Every box is read whatever the mode; mode marks which range the generator is to use.
  input.mode =
      numberMode_->isChecked() ? engines::GeneratorMode::Numbers : engines::GeneratorMode::Letters;
  input.firstNumber = firstNumber_->value();
  input.lastNumber = lastNumber_->value();
  input.width = width_->value();
  input.step = step_->value();
  input.firstLetter = firstLetter_->text().toStdString();
  input.lastLetter = lastLetter_->text().toStdString();
  return input;
}

QWidget* BatchGeneratorDialog::FieldWidget(engines::GeneratorField field) const {
  switch (field) {
    case engines::GeneratorField::Address:
      return address_;
    case engines::GeneratorField::FirstNumber:
      return firstNumber_;
    case engines::GeneratorField::Width:
      return width_;
    case engines::GeneratorField::Step:
      return step_;
    case engines::GeneratorField::FirstLetter:
      return firstLetter_;
    case engines::GeneratorField::LastLetter:
      return lastLetter_;
  }
  // Any field value without a case falls back to the address box, so Confirm always has a widget
  // to focus.
  return address_;
}

void BatchGeneratorDialog::Confirm() {
  engines::GeneratorOutcome outcome = engines::GenerateAddresses(Input());
  // On a refusal the dialog stays open and generated_ keeps its earlier value.
  if (outcome.refusal) {
    MessageBox::Information(this, QString::fromStdString(outcome.refusal->message));
    FieldWidget(outcome.refusal->field)->setFocus();
    return;
  }
  // generated_ is set only here, just before accept, so it stays empty when the dialog is
  // cancelled.
  generated_ = std::move(outcome.addresses);
  accept();
}

}  // namespace qorvane::ui
