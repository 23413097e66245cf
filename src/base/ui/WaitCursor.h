#pragma once

// The hourglass cursor for as long as the object lives, so every way out of a long step
// restores the cursor.

#include <QApplication>

namespace qorvane::ui {

class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace qorvane::ui
