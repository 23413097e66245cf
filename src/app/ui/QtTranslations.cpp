/*
 * Finds the translations folder of the Qt installation in use and loads the qtbase_zh_CN catalogue
 * from it.
 */
#include "app/ui/QtTranslations.h"

#include <QLibraryInfo>
#include <QTranslator>

namespace qorvane::ui {

QString QtTranslationsFolder() {
  return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool LoadQtChineseTranslations(QTranslator& translator, const QString& folder) {
  return translator.load(QStringLiteral("qtbase_zh_CN"), folder);
}

}  // namespace qorvane::ui
