#pragma once

// Boxes whose longest text is counted in CP936 bytes, as the columns they fill: what is
// typed or pasted beyond the limit is cut off, whole characters at a time.

#include <cstddef>

class QLineEdit;
class QPlainTextEdit;

namespace qorvane::ui {

void LimitToCp936Bytes(QLineEdit& box, std::size_t maxBytes);
void LimitToCp936Bytes(QPlainTextEdit& box, std::size_t maxBytes);

}  // namespace qorvane::ui
