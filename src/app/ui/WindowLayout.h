#pragma once

// Column widths and splitter positions the user set, kept between runs in the user's
// config folder (not in the stores, which belong to the AppDir), each under the object
// name of its view or splitter.

#include <QSettings>
#include <memory>

class QSplitter;
class QTableView;

namespace qorvane::ui {

// The settings file in the user's config folder.
std::unique_ptr<QSettings> OpenLayoutSettings();

void SaveLayout(QSettings& settings, const QSplitter& splitter);
void SaveLayout(QSettings& settings, const QTableView& view);
// False when nothing was kept for it (or what was kept does not fit).
bool RestoreLayout(const QSettings& settings, QSplitter& splitter);
bool RestoreLayout(const QSettings& settings, QTableView& view);

}  // namespace qorvane::ui
