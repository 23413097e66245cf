#pragma once

// A small picture of a ring of dots whose bright dot walks round while something runs, and
// stands still otherwise.

#include <QColor>
#include <QLabel>
#include <QTimer>

namespace qorvane::ui {

class SpinnerLabel : public QLabel {
  Q_OBJECT

 public:
  SpinnerLabel(const QColor& dots, QWidget* parent);

  void SetSpinning(bool spinning);
  bool Spinning() const { return timer_.isActive(); }

 private:
  void PaintFrame();

  QColor dots_;
  QTimer timer_;
  int frame_ = 0;
};

}  // namespace qorvane::ui
