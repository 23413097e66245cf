#pragma once

// File dialogs for opening and saving; tests give the next file name (setNextFileName)
// instead of a person picking one.

#include <QString>
#include <optional>

class QWidget;

namespace qorvane::ui {

class FileDialog {
 public:
  // The chosen file, or an empty text when cancelled.
  static QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& filter);
  static QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& filter);

  // Test seam: the next dialog is not shown and returns this name (empty: cancelled).
  static void setNextFileName(const QString& fileName);

 private:
  static std::optional<QString> TakeNext();

  static std::optional<QString> nextFileName_;
};

}  // namespace qorvane::ui
