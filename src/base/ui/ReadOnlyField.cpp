/*
 * Makes a line edit read-only and gives its Base colour the Window colour, so it looks like part
 * of the background.
 */
#include "base/ui/ReadOnlyField.h"

#include <QLineEdit>
#include <QPalette>

namespace qorvane::ui {

void MakeReadOnlyField(QLineEdit& field) {
  field.setReadOnly(true);
  QPalette palette = field.palette();
  // The Disabled group is left as the style draws it.
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::Base, palette.color(group, QPalette::Window));
  }
  field.setPalette(palette);
}

}  // namespace qorvane::ui
