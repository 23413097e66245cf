#pragma once

// A line edit that shows a value the person cannot change, and looks so: the window's
// background instead of the white of an editable field.

class QLineEdit;

namespace qorvane::ui {

void MakeReadOnlyField(QLineEdit& field);

}  // namespace qorvane::ui
