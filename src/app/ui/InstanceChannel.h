#pragma once

// The local socket between the running desktop program and a second start on the same
// AppDir: the second start asks the running one to bring its window to the front, and ends.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <string>

class QLocalServer;
class QLocalSocket;

namespace qorvane::ui {

// The socket name of an AppDir, from its canonical path and the user: each AppDir has its own.
QString InstanceChannelName(const std::string& appDir);

// Shows the window un-minimised, raised and active.
void BringToFront(QWidget& window);

// The running program's side: listens on the AppDir's name from start-up on and brings the
// window forward on each request.
class FrontRequestServer : public QObject {
 public:
  // Call it as the AppDir's lock holder only: a socket left by a killed holder is replaced.
  explicit FrontRequestServer(const std::string& appDir, QObject* parent = nullptr);

  bool IsListening() const;
  QString ErrorText() const;
  // The window to bring forward, once it is built.
  void SetWindow(QWidget* window) { window_ = window; }

 private:
  void Answer(QLocalSocket* socket);

  QLocalServer* server_;
  QPointer<QWidget> window_;
};

// The second start's side: true when the running program took the request.
bool AskRunningProgramToComeForward(const std::string& appDir);

// A second start of the desktop program on an AppDir another process writes: the running
// program brings its window forward and this one ends with status 0; when it cannot be
// reached, a message says so and the status is 1.
int HandOverToRunningProgram(const std::string& appDir);

}  // namespace qorvane::ui
