/*
 * Drives the countdown window. Begin starts app::Countdown and a one-second timer, and each
 * timeout goes through Tick. Tick updates the label or, when the countdown says Act, hides the
 * window, runs the chosen power action and deletes the dialog. While counting, closeEvent and
 * reject refuse to close, so Cancel is the only way out.
 */
#include "app/ui/CountdownDialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "base/ProductTitle.h"
#include "base/ui/DialogButtons.h"

namespace qorvane::ui {

CountdownDialog::CountdownDialog(app::PowerActions& power, std::function<void(const QString&)> log,
                                 QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint),
      power_(power),
      log_(std::move(log)),
      timer_(new QTimer(this)) {
  setObjectName(QStringLiteral("frmCloseSysHit"));
  setWindowTitle(QString::fromLatin1(kProductTitle));
  setWindowModality(Qt::ApplicationModal);
  timer_->setObjectName(QStringLiteral("timClose"));
  timer_->setInterval(1000);
  connect(timer_, &QTimer::timeout, this, &CountdownDialog::Tick);
  seconds_ = new QLabel(QString::number(app::kCountdownSeconds), this);
  seconds_->setObjectName(QStringLiteral("lblSeconds"));
  QFont large = seconds_->font();
  large.setPointSize(large.pointSize() * 2);
  large.setBold(true);
  seconds_->setFont(large);
  QPushButton* cancel = NamedButton(QStringLiteral("取消"), "btnCancel", this);
  connect(cancel, &QPushButton::clicked, this, &CountdownDialog::Cancel);
  auto* line = new QHBoxLayout;
  line->addWidget(new QLabel(QStringLiteral("离关机时间还有："), this));
  line->addWidget(seconds_);
  line->addWidget(new QLabel(QStringLiteral("秒"), this));
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(line);
  layout->addWidget(cancel, 0, Qt::AlignHCenter);
}

void CountdownDialog::Begin(int actionIndex, int seconds) {
  countdown_.Start(actionIndex, seconds);
  seconds_->setText(QString::number(seconds));
  adjustSize();
  // The size is adjusted first, so that rect() fits the new label before the window is centred on
  // the available screen area.
  if (const QScreen* screen = this->screen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
  timer_->start();
  show();
}

void CountdownDialog::Tick() {
  switch (countdown_.Tick()) {
    case app::Countdown::Step::Show:
      seconds_->setText(QString::number(countdown_.Remaining()));
      // repaint draws the new number at once instead of waiting for the next paint event.
      seconds_->repaint();
      break;
    case app::Countdown::Step::Act:
      Act();
      break;
    case app::Countdown::Step::Idle:
      break;
  }
}

void CountdownDialog::Act() {
  timer_->stop();
  hide();
  const std::optional<app::PowerAction> action = app::PowerActionOfIndex(countdown_.ActionIndex());
  // Any non-empty text from Run is treated as a refusal. An index with no power action is logged
  // the same way.
  const std::string refusal =
      action ? power_.Run(*action)
             : "no after-search action has the index " + std::to_string(countdown_.ActionIndex());
  if (!refusal.empty()) {
    // The program goes on as before; only the debug log tells what happened.
    log_(QStringLiteral("after-search action refused: ") + QString::fromStdString(refusal));
  }
  // The dialog deletes itself after acting, once control returns to the event loop, so each
  // countdown that acts needs a new dialog.
  deleteLater();
}

void CountdownDialog::Cancel() {
  // The countdown is cancelled before close(), so closeEvent no longer ignores the close.
  countdown_.Cancel();
  timer_->stop();
  close();
}

void CountdownDialog::closeEvent(QCloseEvent* event) {
  // While counting, every close request is ignored, whether it comes from the window manager or
  // from close().
  if (countdown_.Running()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void CountdownDialog::reject() {
  // Escape would close it: only "取消" stops the countdown.
  if (!countdown_.Running()) {
    QDialog::reject();
  }
}

}  // namespace qorvane::ui
