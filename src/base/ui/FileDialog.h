#pragma once

// File dialogs for opening and saving; tests give the next file name (setNextFileName)
// instead of a person picking one. Filters are written as pairs of description and
// patterns joined by "|" ("搜索引擎文件(*.cpt)|*.cpt"), the form the program's texts use.

#include <QString>
#include <optional>

class QWidget;

namespace qorvane::ui {

class FileDialog {
 public:
  // The chosen file, or an empty text when cancelled.
  static QString GetOpenFileName(QWidget* parent, const QString& filter);
  // Offers proposedName; a name typed without extension gets defaultSuffix ("cpt"); an
  // existing file is overwritten only after the person confirmed it.
  static QString GetSaveFileName(QWidget* parent, const QString& filter,
                                 const QString& proposedName = QString(),
                                 const QString& defaultSuffix = QString());

  // The filter in the form Qt's dialogs take: "description (patterns);;...".
  static QString QtFilter(const QString& filter);

  // Test seam: the next dialog is not shown and returns this name (empty: cancelled).
  static void setNextFileName(const QString& fileName);

 private:
  static std::optional<QString> TakeNext();

  static std::optional<QString> nextFileName_;
};

}  // namespace qorvane::ui
