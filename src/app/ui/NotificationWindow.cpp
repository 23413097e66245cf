/*
 * Each notification is a frameless top-level widget that never takes focus; it enters a
 * process-wide list when made and leaves it in its destructor. Show makes it off the screen, sets
 * its stay time, places it with its top on the last row of the work area, right-aligned, and
 * starts the rise timer. Rise ticks move it up by NoticeSlide's steps until done, then the stay
 * timer runs; its end, or any click, starts the sink ticks, which close the window, and
 * WA_DeleteOnClose deletes it.
 */
#include "app/ui/NotificationWindow.h"

#include <QApplication>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <mutex>

namespace qorvane::ui {
namespace {

constexpr int kIconSize = 32;
constexpr int kOffScreen = 300;

// Notifications are made on the window's thread; the lock guards the list because the
// program's end empties it too.
std::mutex& OpenListLock() {
  static std::mutex lock;
  return lock;
}

std::vector<NotificationWindow*>& OpenList() {
  static std::vector<NotificationWindow*> list;
  return list;
}

QStyle::StandardPixmap IconOf(app::NoticeKind kind) {
  switch (kind) {
    case app::NoticeKind::Error:
      return QStyle::SP_MessageBoxCritical;
    case app::NoticeKind::Warning:
      return QStyle::SP_MessageBoxWarning;
    case app::NoticeKind::Information:
      break;
  }
  return QStyle::SP_MessageBoxInformation;
}

QColor ToQColor(app::Rgb colour) {
  return {colour.red, colour.green, colour.blue};
}

}  // namespace

NotificationWindow* NotificationWindow::Show(const QString& text, int kind, int seconds,
                                             std::function<void()> onLink) {
  auto* window = new NotificationWindow(text, app::NoticeKindOf(kind), std::move(onLink));
  // Negative seconds count as 0; 5 seconds give 5000 ms.
  window->stayTimer_.setInterval(std::max(seconds, 0) * 1000);
  const QRect work = WorkArea();
  // Example: a work area at x 0, 1920 wide, and a window 300 wide give x = 1620; the top sits one
  // row above WorkAreaBottom, so it rises from the very edge.
  window->move(work.x() + work.width() - window->width(), WorkAreaBottom() - 1);
  window->show();
  window->riseTimer_.start();
  return window;
}

std::vector<NotificationWindow*> NotificationWindow::Open() {
  const std::lock_guard guard(OpenListLock());
  // A copy is returned, so a caller can go through it while windows delete themselves.
  return OpenList();
}

void NotificationWindow::CloseAll() {
  // The list is copied under the lock and the windows are deleted outside it, because each
  // destructor takes the same lock, and a std::mutex cannot be taken twice by one thread.
  std::vector<NotificationWindow*> open;
  {
    const std::lock_guard guard(OpenListLock());
    open = OpenList();
  }
  for (NotificationWindow* window : open) {
    delete window;
  }
}

NotificationWindow::NotificationWindow(const QString& text, app::NoticeKind kind,
                                       std::function<void()> onLink)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus),
      kind_(kind),
      onLink_(std::move(onLink)) {
  setObjectName(QStringLiteral("MsgForm"));
  setAttribute(Qt::WA_DeleteOnClose);
  setAttribute(Qt::WA_ShowWithoutActivating);
  {
    const std::lock_guard guard(OpenListLock());
    OpenList().push_back(this);
  }
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(8, 6, 8, 8);
  auto* caption = new QLabel(QString::fromUtf8(app::NoticeCaption(kind)), this);
  caption->setObjectName(QStringLiteral("lblCaption"));
  QFont bold = caption->font();
  bold.setBold(true);
  caption->setFont(bold);
  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("imgKind"));
  icon->setPixmap(style()->standardIcon(IconOf(kind)).pixmap(kIconSize, kIconSize));
  text_ = new QLabel(text, this);
  text_->setObjectName(QStringLiteral("lblText"));
  text_->setWordWrap(true);
  // The fixed width is the same one FitText measures against, so the measured height fits the
  // label.
  text_->setFixedWidth(app::kNoticeTextWidth);
  text_->setTextFormat(Qt::PlainText);
  layout->addWidget(caption, 0, 0, 1, 2);
  layout->addWidget(icon, 1, 0, Qt::AlignTop);
  layout->addWidget(text_, 1, 1);
  // The labels cover most of the window, so the filter makes clicks on them send it away too;
  // mousePressEvent covers the rest.
  for (QLabel* label : {caption, icon, text_}) {
    label->installEventFilter(this);
  }
  if (onLink_) {
    auto* link = new QLabel(
        QStringLiteral("<a href=\"#\">%1</a>").arg(QString::fromUtf8(app::kNewFeaturesLink)), this);
    link->setObjectName(QStringLiteral("lblLink"));
    connect(link, &QLabel::linkActivated, this, [this] { onLink_(); });
    layout->addWidget(link, 2, 1, Qt::AlignRight);
  }
  FitText();

  riseTimer_.setInterval(app::kNoticeStepMs);
  sinkTimer_.setInterval(app::kNoticeStepMs);
  // A default only: Show overwrites it with the caller's seconds.
  stayTimer_.setInterval(app::kNoticeDefaultSeconds * 1000);
  stayTimer_.setSingleShot(true);
  connect(&riseTimer_, &QTimer::timeout, this, &NotificationWindow::RiseTick);
  connect(&stayTimer_, &QTimer::timeout, this, &NotificationWindow::SinkAway);
  connect(&sinkTimer_, &QTimer::timeout, this, &NotificationWindow::SinkTick);
  // Made far off the screen; Show places it.
  const QRect screen = WorkArea();
  move(-kOffScreen, screen.height() + kOffScreen);
}

NotificationWindow::~NotificationWindow() {
  const std::lock_guard guard(OpenListLock());
  std::erase(OpenList(), this);
}

QString NotificationWindow::Text() const {
  return text_->text();
}

void NotificationWindow::FitText() {
  // The design height holds a line or two; a longer text grows the label and the window by
  // exactly what it needs more.
  const int designHeight = std::max(2 * text_->fontMetrics().lineSpacing(), kIconSize);
  const int measured =
      text_->fontMetrics()
          .boundingRect(QRect(0, 0, app::kNoticeTextWidth, 0), Qt::TextWordWrap, text_->text())
          .height();
  text_->setFixedHeight(std::max(designHeight, measured));
  adjustSize();
  // The size is fixed after the fit, so it does not change while the window slides.
  setFixedSize(size());
}

int NotificationWindow::WorkAreaBottom() {
  const QRect work = WorkArea();
  return work.y() + work.height();
}

QRect NotificationWindow::WorkArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen an 800 by 600 area is assumed.
  return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

void NotificationWindow::paintEvent(QPaintEvent* /*event*/) {
  // The gradient runs across the width: one colour per column, the same in every row.
  QImage background(size(), QImage::Format_RGB888);
  for (int x = 0; x < background.width(); ++x) {
    const QColor colour = ToQColor(app::NoticeGradientAt(kind_, x, background.width()));
    for (int y = 0; y < background.height(); ++y) {
      background.setPixelColor(x, y, colour);
    }
  }
  QPainter painter(this);
  painter.drawImage(0, 0, background);
  painter.setPen(ToQColor(app::kNoticeFrameColour));
  // The rectangle is shrunk by one so its right and bottom edges fall inside the window.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void NotificationWindow::mousePressEvent(QMouseEvent* event) {
  SinkAway();
  event->accept();
}

bool NotificationWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    SinkAway();
  }
  // The press still goes on to the label, so a click on the link both sends the window away and
  // runs onLink.
  return QWidget::eventFilter(watched, event);
}

void NotificationWindow::RiseTick() {
  const app::NoticeSlide::Move next = slide_.RiseTick(y(), height(), WorkAreaBottom());
  if (next.done) {
    riseTimer_.stop();
    // The stay time counts from when the window is fully up, not from Show.
    stayTimer_.start();
    return;
  }
  move(x(), next.top);
}

void NotificationWindow::SinkAway() {
  riseTimer_.stop();
  stayTimer_.stop();
  sinkTimer_.start();
}

void NotificationWindow::SinkTick() {
  const app::NoticeSlide::Move next = slide_.SinkTick(y(), WorkAreaBottom());
  move(x(), next.top);
  if (next.done) {
    sinkTimer_.stop();
    // close deletes the window through WA_DeleteOnClose, and the destructor takes it off the open
    // list.
    close();
  }
}

}  // namespace qorvane::ui
