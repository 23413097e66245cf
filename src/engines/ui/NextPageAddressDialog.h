#pragma once

// "手工输入": asks for the address of the list's next page when the wizard finds no link to
// it. An empty box is refused and the dialog stays open.

#include <QDialog>
#include <string>

class QLineEdit;

namespace qorvane::ui {

class NextPageAddressDialog : public QDialog {
  Q_OBJECT

 public:
  explicit NextPageAddressDialog(QWidget* parent);

  // The typed address once accepted.
  std::string Address() const;

  // Shows the dialog modally; the typed address, or empty text when cancelled.
  static std::string Ask(QWidget* parent);

 private:
  void Confirm();

  QLineEdit* address_ = nullptr;
};

}  // namespace qorvane::ui
