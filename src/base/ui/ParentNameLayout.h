#pragma once

// The layout the "分类" dialogs share: "上级分类：" (read-only) and "分类名称：" above the
// OK/Cancel row, in a group box when the dialog names one.

#include <QString>
#include <functional>

class QDialog;
class QLineEdit;

namespace qorvane::ui {

struct ParentNameFields {
  QLineEdit* parent;  // "edtParent"
  QLineEdit* name;    // "edtName", which has the focus
};

// Lays the fields and the OK/Cancel row out on the dialog and captions it "分类"; OK runs
// confirm. An empty groupTitle leaves the fields without a group box.
ParentNameFields BuildParentNameLayout(QDialog& dialog, const QString& groupTitle,
                                       const QString& parentCaption, const QString& name,
                                       std::function<void()> confirm);

}  // namespace qorvane::ui
