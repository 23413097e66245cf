/*
 * Saves and restores splitter states and table header states in an INI file in the user's config
 * location. Each is keyed by the object name of its widget, so widgets with no name, or with the
 * same name, share one key.
 */
#include "app/ui/WindowLayout.h"

#include <QHeaderView>
#include <QSplitter>
#include <QTableView>
#include <memory>

namespace qorvane::ui {
namespace {

QString SplitterKey(const QSplitter& splitter) {
  return QStringLiteral("splitters/") + splitter.objectName();
}

QString ColumnsKey(const QTableView& view) {
  return QStringLiteral("columns/") + view.objectName();
}

}  // namespace

std::unique_ptr<QSettings> OpenLayoutSettings() {
  // Organisation qorvane and application window give the file window.ini in a qorvane folder.
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                     QStringLiteral("qorvane"), QStringLiteral("window"));
}

void SaveLayout(QSettings& settings, const QSplitter& splitter) {
  settings.setValue(SplitterKey(splitter), splitter.saveState());
}

void SaveLayout(QSettings& settings, const QTableView& view) {
  settings.setValue(ColumnsKey(view), view.horizontalHeader()->saveState());
}

bool RestoreLayout(const QSettings& settings, QSplitter& splitter) {
  return splitter.restoreState(settings.value(SplitterKey(splitter)).toByteArray());
}

bool RestoreLayout(const QSettings& settings, QTableView& view) {
  QHeaderView* header = view.horizontalHeader();
  // An empty or unreadable stored value makes restoreState fail and leaves the header as it was.
  if (!header->restoreState(settings.value(ColumnsKey(view)).toByteArray())) {
    return false;
  }
  // The widths come back; the order starts as stored each run.
  header->setSortIndicator(-1, Qt::AscendingOrder);
  return true;
}

}  // namespace qorvane::ui
