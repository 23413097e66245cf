/*
 * Checks the single-instance hand-over. A second start on an app folder already held by a running
 * program asks it, over a local socket named after the folder, to bring its window forward, and
 * then ends with code 0. With no answer, it shows and prints an error and returns 1. Here this
 * test process plays the running program, holding the folder lock and listening with
 * FrontRequestServer, while the second start is the real program run as a child process. The
 * fixture points TMPDIR at a fresh folder, where the socket files are then expected.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <cstring>
#include <filesystem>

#include "app/AppDirLock.h"
#include "app/ui/InstanceChannel.h"
#include "app/ui/MainWindowFixture.h"
#include "base/ui/MessageBox.h"

namespace qorvane::ui::test {
namespace {

// The sockets of these tests, and of the program they start, live in the test's own
// temporary folder: the system's temporary folder stays untouched.
class SecondStart : public ::testing::Test {
 protected:
  // sockets_ is declared first, so it exists before its path goes into TMPDIR. The old value is
  // kept together with whether it was set at all, since an unset variable and an empty one differ.
  SecondStart() : hadTempPath_(qEnvironmentVariableIsSet("TMPDIR")), tempPath_(qgetenv("TMPDIR")) {
    qputenv("TMPDIR", QByteArray::fromStdString(sockets_.Path()));
  }
  ~SecondStart() override {
    if (hadTempPath_) {
      qputenv("TMPDIR", tempPath_);
    } else {
      qunsetenv("TMPDIR");
    }
  }

 private:
  const qorvane::test::TempDir sockets_;
  const bool hadTempPath_;
  const QByteArray tempPath_;
};

TEST_F(SecondStart, BringsTheRunningWindowForwardAndEnds) {
  MainWindowFixture fixture;
  const std::string& appDir = fixture.stores.AppDir();
  MainWindow& window = fixture.Open();
  ASSERT_EQ(window.Outcome(), app::StartupOutcome::Ready);
  // This process is the running program: it holds the lock and listens, as its main does.
  const app::AppDirLock lock = app::AppDirLock::Acquire(appDir);
  ASSERT_EQ(lock.Outcome(), app::LockOutcome::Held);
  FrontRequestServer frontRequests(appDir);
  ASSERT_TRUE(frontRequests.IsListening()) << frontRequests.ErrorText().toStdString();
  frontRequests.SetWindow(&window);
  window.show();
  // Minimizing this window and activating another makes the later restore and activation
  // observable.
  window.showMinimized();
  QWidget otherWindow;
  otherWindow.show();
  otherWindow.activateWindow();

  QProcess second;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The child finds the same app folder through QORVANE_HOME and needs no display on the offscreen
  // platform.
  environment.insert(QStringLiteral("QORVANE_HOME"), QString::fromStdString(appDir));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  second.setProcessEnvironment(environment);
  QSignalSpy finished(&second, &QProcess::finished);
  second.start(QStringLiteral(QORVANE_DESKTOP_PROGRAM), {});
  // The running program answers from this test's event loop, spun by the wait.
  ASSERT_TRUE(finished.wait(60000)) << "the second start did not end";
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();

  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.isMinimized());
  // Activation can arrive after the child has ended, so it is polled for up to 200 × 10 ms.
  for (int spins = 0; spins < 200 && QApplication::activeWindow() != &window; ++spins) {
    QTest::qWait(10);
  }
  EXPECT_EQ(QApplication::activeWindow(), &window);
}

TEST_F(SecondStart, WithoutAnAnswerItSaysSoAndFails) {
  const qorvane::test::TempDir appDir;
  const qorvane::test::TempDir otherAppDir;
  // A program running on another AppDir is no answer for this one.
  const FrontRequestServer otherProgram(otherAppDir.Path());
  ASSERT_TRUE(otherProgram.IsListening());
  EXPECT_FALSE(AskRunningProgramToComeForward(appDir.Path()));

  // Preset so the error box returns at once instead of waiting for a click.
  MessageBox::setNextAnswer(MessageBox::Answer::Ok);
  testing::internal::CaptureStderr();
  EXPECT_EQ(HandOverToRunningProgram(appDir.Path()), 1);
  const std::string error = testing::internal::GetCapturedStderr();
  const QString expected =
      QStringLiteral("另一个 Qorvane 程序正在使用 %1，但无法与它联系。请关闭它后再启动。")
          .arg(QString::fromStdString(appDir.Path()));
  EXPECT_EQ(MessageBox::LastText(), expected);
  EXPECT_EQ(error, expected.toStdString() + "\n");
}

// A symlink with a trailing slash and a path ending in "./" give the same name as the plain path,
// because both lead to the same folder; another folder gets another name.
TEST_F(SecondStart, TheChannelBelongsToTheFolderWhateverItsSpelling) {
  const qorvane::test::TempDir appDir;
  const qorvane::test::TempDir otherAppDir;
  const qorvane::test::TempDir links;
  std::filesystem::create_directory_symlink(appDir.Path(), links.File("linked"));
  const QString name = InstanceChannelName(appDir.Path());
  EXPECT_EQ(InstanceChannelName(links.File("linked") + "/"), name);
  EXPECT_EQ(InstanceChannelName(appDir.Path() + "./"), name);
  EXPECT_NE(InstanceChannelName(otherAppDir.Path()), name);
}

// A killed program leaves its socket file behind; the next holder of the lock takes over.
TEST_F(SecondStart, ASocketLeftByAKilledProgramIsTakenOver) {
  const qorvane::test::TempDir appDir;
  // The path a channel would use: the temporary folder, redirected by the fixture, joined to the
  // channel name.
  const std::string path =
      (QDir::tempPath() + QLatin1Char('/') + InstanceChannelName(appDir.Path())).toStdString();
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The address is zeroed and the path must be strictly shorter than sun_path, so a terminating
  // zero remains after the copy.
  ASSERT_LT(path.size(), sizeof(address.sun_path));
  std::memcpy(address.sun_path, path.c_str(), path.size());
  const int left = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_EQ(::bind(left, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
  ::close(left);
  ASSERT_TRUE(std::filesystem::exists(path));

  const FrontRequestServer frontRequests(appDir.Path());
  EXPECT_TRUE(frontRequests.IsListening()) << frontRequests.ErrorText().toStdString();
}

}  // namespace
}  // namespace qorvane::ui::test
