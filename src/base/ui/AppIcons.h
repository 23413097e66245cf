#pragma once

// The small icon set of the tree and the lists, taken from the desktop theme with the
// style's own icons as fall-back.

#include <QIcon>

namespace qorvane::ui {

// Icon of a category tree image index (folder, category, keyword root, schedule root).
QIcon NodeIcon(int image);
// Icon of a result-list row.
QIcon RecordIcon();

}  // namespace qorvane::ui
