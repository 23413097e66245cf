#pragma once

// The "确定(&O)" and "取消(&C)" buttons a dialog ends with: cancel rejects the dialog, OK
// runs the dialog's own check, which accepts the dialog when the input is good.

#include <functional>

class QDialog;
class QDialogButtonBox;
class QPushButton;

namespace qorvane::ui {

struct OkCancelButtons {
  QDialogButtonBox* box;
  QPushButton* ok;  // "btnOk"; cancel is "btnCancel"
};

OkCancelButtons AddOkCancelButtons(QDialog& dialog, std::function<void()> confirm);

}  // namespace qorvane::ui
