#include "app/ui/QorvaneApplication.h"

#include <QFont>
#include <cstdio>
#include <exception>

#include "app/AppState.h"
#include "app/ui/QtTranslations.h"

namespace qorvane::ui {

QorvaneApplication::QorvaneApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // No display name: the desktop would add it to every window title, which already holds
  // the product name.
  setApplicationName(kProductTitle);
  // Chinese text in every window: a CJK font of the desktop, whichever is installed; with
  // none of them, fontconfig's fallback for the script.
  QFont font = QApplication::font();
  font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei"),
                    QStringLiteral("Source Han Sans SC"), QStringLiteral("Droid Sans Fallback")});
  setFont(font);
  const QString translations = QtTranslationsFolder();
  if (LoadQtChineseTranslations(qtTranslator_, translations)) {
    installTranslator(&qtTranslator_);
  } else {
    // Qt's dialogs then speak English; everything else works.
    startupNote_ = QStringLiteral("no Chinese translations of Qt in ") + translations;
  }
}

bool QorvaneApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()));
  } catch (...) {
    LogError(QStringLiteral("unknown error"));
  }
  return false;
}

void QorvaneApplication::LogError(const QString& text) {
  const QString line = QStringLiteral("error in an event handler: ") + text;
  if (errorLog_) {
    errorLog_(line);
  } else {
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
  }
}

}  // namespace qorvane::ui
