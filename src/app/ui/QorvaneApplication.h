#pragma once

// The application object: an error escaping any event handler is caught here, written to
// the log and swallowed, so the program goes on. Qt's own texts are Chinese when Qt's
// translations are installed.

#include <QApplication>
#include <QTranslator>
#include <functional>

namespace qorvane::ui {

class QorvaneApplication : public QApplication {
 public:
  QorvaneApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

  // Where swallowed errors go (the debug log of the main window); stderr when unset.
  void SetErrorLog(std::function<void(const QString&)> log) { errorLog_ = std::move(log); }
  // What went amiss while starting, for the debug log; empty when nothing did.
  const QString& StartupNote() const { return startupNote_; }

 private:
  void LogError(const QString& text);

  std::function<void(const QString&)> errorLog_;
  QTranslator qtTranslator_;
  QString startupNote_;
};

}  // namespace qorvane::ui
