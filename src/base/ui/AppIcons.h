#pragma once

// The small icon set of the tree and the lists, taken from the desktop theme with the
// style's own icons as fall-back.

#include <QIcon>
#include <QStyle>

namespace qorvane::ui {

// The desktop theme's icon of that name, or the style's standard pixmap without one.
QIcon ThemedIcon(const char* name, QStyle::StandardPixmap fallback);
// Icon of a result-list row.
QIcon RecordIcon();

}  // namespace qorvane::ui
