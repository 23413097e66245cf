#pragma once

// The countdown before the after-search action: "离关机时间还有：" and the seconds left, with
// "取消". It cannot be closed while it counts; when the time is up it hides and asks for the
// action. The window is application-modal but shown without a nested event loop.

#include <QDialog>
#include <functional>

#include "app/Countdown.h"
#include "app/PowerActions.h"

class QLabel;
class QTimer;

namespace qorvane::ui {

class CountdownDialog : public QDialog {
  Q_OBJECT

 public:
  // log takes the line written when the system refuses the action.
  CountdownDialog(app::PowerActions& power, std::function<void(const QString&)> log,
                  QWidget* parent);

  // Shows the window centred on the screen and starts counting.
  void Begin(int actionIndex, int seconds);
  // One second of the countdown; the window's timer calls it.
  void Tick();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void Cancel();
  void Act();

  app::PowerActions& power_;
  std::function<void(const QString&)> log_;
  app::Countdown countdown_;
  QTimer* timer_ = nullptr;
  QLabel* seconds_ = nullptr;
};

}  // namespace qorvane::ui
