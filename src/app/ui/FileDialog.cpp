/*
 * Wraps the Qt open and save file dialogs with a one-shot override. A name set by setNextFileName
 * answers the next call of either kind without showing a dialog. TakeNext then empties it, so the
 * following call shows the dialog again.
 */
#include "app/ui/FileDialog.h"

#include <QFileDialog>

namespace qorvane::ui {

std::optional<QString> FileDialog::nextFileName_;

std::optional<QString> FileDialog::TakeNext() {
  std::optional<QString> next;
  next.swap(nextFileName_);
  return next;
}

QString FileDialog::GetOpenFileName(QWidget* parent, const QString& caption,
                                    const QString& filter) {
  if (auto next = TakeNext()) {
    return *next;
  }
  // An empty directory lets Qt choose where the dialog starts.
  return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

QString FileDialog::GetSaveFileName(QWidget* parent, const QString& caption,
                                    const QString& filter) {
  if (auto next = TakeNext()) {
    return *next;
  }
  return QFileDialog::getSaveFileName(parent, caption, QString(), filter);
}

void FileDialog::setNextFileName(const QString& fileName) {
  nextFileName_ = fileName;
}

}  // namespace qorvane::ui
