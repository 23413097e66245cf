/*
 * Draws an eight-dot ring into a 16-pixel pixmap. A timer advances the bright dot every 120 ms,
 * and each dot behind it fades by 25 alpha per step.
 */
#include "base/ui/SpinnerLabel.h"

#include <QPainter>
#include <QPixmap>

namespace qorvane::ui {
namespace {

constexpr int kSize = 16;
constexpr int kDots = 8;
constexpr int kFrameMs = 120;
constexpr int kFadePerDot = 25;

}  // namespace

SpinnerLabel::SpinnerLabel(const QColor& dots, QWidget* parent) : QLabel(parent), dots_(dots) {
  setFixedSize(kSize, kSize);
  timer_.setInterval(kFrameMs);
  connect(&timer_, &QTimer::timeout, this, [this] {
    // The frame wraps from 7 back to 0, so the bright dot goes round.
    frame_ = (frame_ + 1) % kDots;
    PaintFrame();
  });
  // The first frame is painted at once, so a spinner that is not spinning still shows the ring.
  PaintFrame();
}

void SpinnerLabel::SetSpinning(bool spinning) {
  if (spinning) {
    timer_.start();
  } else {
    timer_.stop();
  }
}

void SpinnerLabel::PaintFrame() {
  QPixmap picture(kSize, kSize);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.translate(kSize / 2.0, kSize / 2.0);
  for (int dot = 0; dot < kDots; ++dot) {
    // Age counts steps behind the bright dot: dot 0 at frame 0 has age 0 and alpha 255; dot 1 has
    // age 7 and alpha 80.
    const int age = (frame_ - dot + kDots) % kDots;
    QColor colour = dots_;
    colour.setAlpha(255 - age * kFadePerDot);
    painter.setBrush(colour);
    // Each dot sits 5 pixels above the centre; rotating by 45 degrees after each dot spaces the
    // eight round the ring.
    painter.drawEllipse(QPointF(0, -5), 1.8, 1.8);
    painter.rotate(360.0 / kDots);
  }
  painter.end();
  setPixmap(picture);
}

}  // namespace qorvane::ui
