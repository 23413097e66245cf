/*
 * Watches a box and cuts its text back to a CP936 byte limit after every change. The text is
 * converted to UTF-8, measured with Cp936Length and, when too long, replaced by the cut copy.
 */
#include "engines/ui/BoxByteLimit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <optional>
#include <string>

#include "base/Cp936.h"

namespace qorvane::ui {
namespace {

// The text cut to the limit, or nullopt when it fits.
std::optional<QString> Cut(const QString& text, std::size_t maxBytes) {
  const std::string utf8 = text.toStdString();
  // Returning nullopt when the text fits ends the loop: setting the cut text raises textChanged
  // again, and that second pass finds the text within the limit.
  if (text::Cp936Length(utf8) <= maxBytes) {
    return std::nullopt;
  }
  return QString::fromStdString(text::CutToCp936Bytes(utf8, maxBytes));
}

}  // namespace

void LimitToCp936Bytes(QLineEdit& box, std::size_t maxBytes) {
  QObject::connect(&box, &QLineEdit::textChanged, &box, [&box, maxBytes](const QString& text) {
    if (const std::optional<QString> cut = Cut(text, maxBytes)) {
      box.setText(*cut);
    }
  });
}

void LimitToCp936Bytes(QPlainTextEdit& box, std::size_t maxBytes) {
  QObject::connect(&box, &QPlainTextEdit::textChanged, &box, [&box, maxBytes] {
    if (const std::optional<QString> cut = Cut(box.toPlainText(), maxBytes)) {
      box.setPlainText(*cut);
      // After the text is replaced, the cursor goes to the end so typing continues at the cut
      // point.
      box.moveCursor(QTextCursor::End);
    }
  });
}

}  // namespace qorvane::ui
