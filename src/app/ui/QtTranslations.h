#pragma once

// Qt's own texts (file dialogs, their questions, the standard buttons) in Chinese like the
// rest of the program, from the translations Qt ships.

#include <QString>

class QTranslator;

namespace qorvane::ui {

// Where the Qt installation keeps its translations.
QString QtTranslationsFolder();

// Loads Qt's Chinese translations from the folder; false when they are not there.
bool LoadQtChineseTranslations(QTranslator& translator, const QString& folder);

}  // namespace qorvane::ui
