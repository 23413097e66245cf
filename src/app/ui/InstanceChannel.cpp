/*
 * Keeps one desktop program per AppDir and user. The channel name comes from the uid and a hash of
 * the AppDir path. The running program's FrontRequestServer listens on it and answers each line
 * with "ok", bringing its window forward for "front". A second start sends the request and waits
 * for that answer; without it, a warning is printed and shown, and the status is 1.
 */
#include "app/ui/InstanceChannel.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <cstdio>

#include "base/ui/MessageBox.h"

namespace qorvane::ui {
namespace {

constexpr QByteArrayView kRequest = "front\n";
constexpr QByteArrayView kAnswer = "ok\n";
// Long enough for a busy running program to get to its event loop.
constexpr int kWaitMs = 5000;

}  // namespace

QString InstanceChannelName(const std::string& appDir) {
  const QFileInfo folder(QString::fromStdString(appDir));
  // canonicalFilePath is empty for a path that does not exist, so the absolute path is hashed
  // instead. Only the first 32 hex digits of the SHA-256 are kept, so uid 1000 gives
  // "qorvane-1000-" followed by 32 hex digits.
  const QString canonical = folder.canonicalFilePath();
  const QByteArray digest = QCryptographicHash::hash(
      (canonical.isEmpty() ? folder.absoluteFilePath() : canonical).toUtf8(),
      QCryptographicHash::Sha256);
  return QStringLiteral("qorvane-%1-%2")
      .arg(::getuid())
      .arg(QString::fromLatin1(digest.toHex().left(32)));
}

void BringToFront(QWidget& window) {
  // Only the minimised flag is cleared, so a maximised or full-screen state stays.
  window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  window.show();
  window.raise();
  window.activateWindow();
}

FrontRequestServer::FrontRequestServer(const std::string& appDir, QObject* parent)
    : QObject(parent), server_(new QLocalServer(this)) {
  const QString name = InstanceChannelName(appDir);
  // UserAccessOption restricts the socket to the user who created it.
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  // Removes a leftover socket of the same name first; otherwise listen would fail on it.
  QLocalServer::removeServer(name);
  server_->listen(name);
  connect(server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
      // Each socket is deleted once its client disconnects.
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Answer(socket); });
      // The request may have come with the connection.
      Answer(socket);
    }
  });
}

bool FrontRequestServer::IsListening() const {
  return server_->isListening();
}

QString FrontRequestServer::ErrorText() const {
  return server_->errorString();
}

void FrontRequestServer::Answer(QLocalSocket* socket) {
  // Waits for a whole line; partial data stays buffered until the next readyRead calls Answer
  // again.
  if (!socket->canReadLine()) {
    return;
  }
  // Any line is answered with "ok", but only the request line brings the window forward. window_
  // is a QPointer, so a destroyed window reads as null and is skipped.
  if (socket->readLine() == kRequest && window_) {
    BringToFront(*window_);
  }
  socket->write(kAnswer.data(), kAnswer.size());
  socket->disconnectFromServer();
}

bool AskRunningProgramToComeForward(const std::string& appDir) {
  QLocalSocket socket;
  socket.connectToServer(InstanceChannelName(appDir));
  if (!socket.waitForConnected(kWaitMs)) {
    return false;
  }
  socket.write(kRequest.data(), kRequest.size());
  socket.flush();
  // Each wait has its own five-second limit, so an answer arriving in pieces may take longer in
  // total.
  while (!socket.canReadLine()) {
    if (!socket.waitForReadyRead(kWaitMs)) {
      return false;
    }
  }
  return socket.readLine() == kAnswer;
}

int HandOverToRunningProgram(const std::string& appDir) {
  // Status 0 tells the caller to end this start quietly, because the running program has taken
  // over.
  if (AskRunningProgramToComeForward(appDir)) {
    return 0;
  }
  const QString text =
      QStringLiteral("另一个 Qorvane 程序正在使用 %1，但无法与它联系。请关闭它后再启动。")
          .arg(QString::fromStdString(appDir));
  std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
  MessageBox::Warning(nullptr, text);
  return 1;
}

}  // namespace qorvane::ui
