/*
 * Wraps Qt's open and save dialogs. A static one-shot name lets tests skip the next dialog, and
 * pipe-separated filters are converted to Qt's form.
 */
#include "base/ui/FileDialog.h"

#include <QFileDialog>
#include <QStringList>

namespace qorvane::ui {

// Static, so a name set by a test waits until any later dialog takes it.
std::optional<QString> FileDialog::nextFileName_;

std::optional<QString> FileDialog::TakeNext() {
  std::optional<QString> next;
  // Swapping leaves the member empty, so one set name answers exactly one dialog.
  next.swap(nextFileName_);
  return next;
}

QString FileDialog::QtFilter(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList entries;
  // Parts are read in description/pattern pairs; an odd trailing part is ignored.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString& description = parts[i];
    QString patterns = parts[i + 1];
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    // Qt reads the patterns from the parentheses; a description that shows them already
    // is taken as it is.
    entries << (description.contains(QLatin1Char('('))
                    ? description
                    : description + QStringLiteral(" (") + patterns + QLatin1Char(')'));
  }
  return entries.join(QStringLiteral(";;"));
}

QString FileDialog::GetOpenFileName(QWidget* parent, const QString& filter) {
  if (auto next = TakeNext()) {
    return *next;
  }
  return QFileDialog::getOpenFileName(parent, QString(), QString(), QtFilter(filter));
}

QString FileDialog::GetSaveFileName(QWidget* parent, const QString& filter,
                                    const QString& proposedName, const QString& defaultSuffix) {
  if (auto next = TakeNext()) {
    return *next;
  }
  QFileDialog dialog(parent, QString(), proposedName, QtFilter(filter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(defaultSuffix);
  // Cancelling, or accepting with no file selected, yields an empty name.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return {};
  }
  return dialog.selectedFiles().front();
}

void FileDialog::setNextFileName(const QString& fileName) {
  nextFileName_ = fileName;
}

}  // namespace qorvane::ui
