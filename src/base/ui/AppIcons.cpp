/*
 * Looks icons up by name in the desktop theme, falling back to the current application style's
 * standard pixmap; result rows use the generic text-file icon.
 */
#include "base/ui/AppIcons.h"

#include <QApplication>

namespace qorvane::ui {

QIcon ThemedIcon(const char* name, QStyle::StandardPixmap fallback) {
  return QIcon::fromTheme(QString::fromLatin1(name), QApplication::style()->standardIcon(fallback));
}

QIcon RecordIcon() {
  return ThemedIcon("text-x-generic", QStyle::SP_FileIcon);
}

}  // namespace qorvane::ui
