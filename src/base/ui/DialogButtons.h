#pragma once

// The "确定(&O)" and "取消(&C)" buttons a dialog ends with: cancel rejects the dialog, OK
// runs the dialog's own check, which accepts the dialog when the input is good. Named buttons
// for the rest of a dialog's row.

#include <QString>
#include <functional>

class QDialog;
class QDialogButtonBox;
class QPushButton;
class QWidget;

namespace qorvane::ui {

struct OkCancelButtons {
  QDialogButtonBox* box;
  QPushButton* ok;  // "btnOk"; cancel is "btnCancel"
};

OkCancelButtons AddOkCancelButtons(QDialog& dialog, std::function<void()> confirm);

// A push button with its caption and the object name tests and layouts find it by.
QPushButton* NamedButton(const QString& caption, const char* name, QWidget* parent);

}  // namespace qorvane::ui
