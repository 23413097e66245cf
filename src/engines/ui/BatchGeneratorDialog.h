#pragma once

// The batch address generator "批量添加": one address whose "(*)" is replaced by a run of
// numbers or letters. Its caller appends what it made after an OK.

#include <QDialog>
#include <string>
#include <vector>

#include "engines/authoring/BatchGenerator.h"

class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace qorvane::ui {

class BatchGeneratorDialog : public QDialog {
  Q_OBJECT

 public:
  explicit BatchGeneratorDialog(QWidget* parent);

  // The addresses made, in order; empty unless the dialog was accepted.
  const std::vector<std::string>& Generated() const { return generated_; }

 private:
  QWidget* BuildNumberRow();
  QWidget* BuildLetterRow();
  void ShowMode();
  engines::GeneratorInput Input() const;
  QWidget* FieldWidget(engines::GeneratorField field) const;
  void Confirm();

  QLineEdit* address_ = nullptr;
  QRadioButton* numberMode_ = nullptr;
  QRadioButton* letterMode_ = nullptr;
  QSpinBox* firstNumber_ = nullptr;
  QSpinBox* lastNumber_ = nullptr;
  QSpinBox* width_ = nullptr;
  QSpinBox* step_ = nullptr;
  QLineEdit* firstLetter_ = nullptr;
  QLineEdit* lastLetter_ = nullptr;
  std::vector<std::string> generated_;
};

}  // namespace qorvane::ui
