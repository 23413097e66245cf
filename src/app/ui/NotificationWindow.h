#pragma once

// The sliding notification: rises from the bottom right of the work area, stays its
// seconds, sinks away and deletes itself. A click anywhere on it sends it away at once; its
// link, when shown, asks for the new features of the latest version.
//
// Every open notification is in one process-wide list, so the program's end can close those
// still on screen.

#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

#include "app/NotificationMotion.h"

class QLabel;

namespace qorvane::ui {

class NotificationWindow : public QWidget {
  Q_OBJECT

 public:
  // Shows a notification and returns at once; onLink runs when its link is clicked (the link
  // shows only with one).
  static NotificationWindow* Show(const QString& text, int kind, int seconds,
                                  std::function<void()> onLink = {});
  // Every notification still open.
  static std::vector<NotificationWindow*> Open();
  // Deletes every open notification; the program's end calls it.
  static void CloseAll();

  ~NotificationWindow() override;

  app::NoticeKind Kind() const { return kind_; }
  QString Text() const;
  bool Sinking() const { return sinkTimer_.isActive(); }
  // The stay timer's interval: the display seconds.
  int StayMs() const { return stayTimer_.interval(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  NotificationWindow(const QString& text, app::NoticeKind kind, std::function<void()> onLink);
  void FitText();
  void RiseTick();
  void SinkTick();
  void SinkAway();
  static QRect WorkArea();
  // The first row below the work area.
  static int WorkAreaBottom();

  app::NoticeKind kind_;
  std::function<void()> onLink_;
  app::NoticeSlide slide_;
  QLabel* text_ = nullptr;
  QTimer riseTimer_;
  QTimer stayTimer_;
  QTimer sinkTimer_;
};

}  // namespace qorvane::ui
