/*
 * Builds the tip strip: a fixed-size, frameless, stay-on-top tool window holding a spinner icon, a
 * centred label and a menu to change the label colour or hide the window. Each showing places the
 * strip and colours the label from the settings through PlaceTipStrip, and each hiding writes its
 * x, y and colour back. The result is that the strip comes back where it was left. Mouse input on
 * the icon and label goes through the event filter: a press on the icon opens the menu, a press on
 * the label drags the window, and a double click on the label asks for the main window.
 */
#include "app/ui/TipStripWindow.h"

#include <QColorDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#include "app/TipStripPlacement.h"
#include "store/Settings.h"

namespace qorvane::ui {
namespace {

// Text shown before the first SetText call.
constexpr const char* kDesignText = "已搜索:0  搜索用时:0:0:0";

// The size of the primary screen, or 800×600 when Qt reports no screen.
QSize ScreenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->geometry().size() : QSize(800, 600);
}

std::optional<std::string> Stored(const store::Stores& stores, const char* key) {
  return store::ReadStoredSetting(stores, key);
}

}  // namespace

TipStripWindow::TipStripWindow(const store::Stores& stores)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      stores_(stores) {
  setObjectName(QStringLiteral("frmTip"));
  setFixedSize(app::kTipStripWidth, app::kTipStripHeight);
  setAutoFillBackground(true);
  QPalette back = palette();
  back.setColor(QPalette::Window, QColor(40, 60, 90));
  setPalette(back);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(2);
  icon_ = new SpinnerLabel(Qt::white, this);
  icon_->setObjectName(QStringLiteral("imgSearch"));
  label_ = new QLabel(QString::fromUtf8(kDesignText), this);
  label_->setObjectName(QStringLiteral("lblTip"));
  label_->setAlignment(Qt::AlignCenter);
  layout->addWidget(icon_);
  layout->addWidget(label_, 1);
  // Both parts send their mouse events through eventFilter, which handles the menu, dragging and
  // the double click.
  for (QLabel* part : {static_cast<QLabel*>(icon_), label_}) {
    part->installEventFilter(this);
  }
  label_->setContextMenuPolicy(Qt::CustomContextMenu);

  menu_ = new QMenu(this);
  menu_->setObjectName(QStringLiteral("pmTip"));
  QMenu* settings = menu_->addMenu(QStringLiteral("设置(&S)"));
  QAction* colour = settings->addAction(QStringLiteral("字体颜色(&F)..."));
  colour->setObjectName(QStringLiteral("actTipColour"));
  connect(colour, &QAction::triggered, this, &TipStripWindow::ChooseLabelColour);
  QAction* hide = menu_->addAction(QStringLiteral("隐藏该窗口(&H)"));
  hide->setObjectName(QStringLiteral("actTipHide"));
  connect(hide, &QAction::triggered, this, &QWidget::hide);
  connect(label_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { menu_->popup(label_->mapToGlobal(at)); });

  // A first place worked out from the screen width alone; showEvent moves the strip again from the
  // stored settings.
  const app::TipStripPlace design = app::DesignTipStripPlace(ScreenSize().width());
  move(design.left, design.top);
  SetLabelColour(Qt::white);
}

void TipStripWindow::SetText(const QString& text) {
  label_->setText(text);
}

// The flag is kept even while the strip is hidden, so showEvent can call this again and start the
// icon turning once the strip is visible.
void TipStripWindow::SetSearching(bool searching) {
  searching_ = searching;
  icon_->SetSpinning(searching && isVisible());
}

bool TipStripWindow::Animating() const {
  return icon_->Spinning();
}

QColor TipStripWindow::LabelColour() const {
  return label_->palette().color(QPalette::WindowText);
}

void TipStripWindow::SetLabelColour(const QColor& colour) {
  QPalette text = label_->palette();
  text.setColor(QPalette::WindowText, colour);
  label_->setPalette(text);
}

void TipStripWindow::ChooseLabelColour() {
  const QColor chosen = QColorDialog::getColor(LabelColour(), this, QStringLiteral("字体颜色"));
  if (chosen.isValid()) {
    SetLabelColour(chosen);
  }
}

// Each showing reads the stored place and colour again, so values written by hideEvent come back
// next time. The spinner state is re-applied afterwards.
void TipStripWindow::showEvent(QShowEvent* event) {
  const QSize screen = ScreenSize();
  const app::TipStripPlace place = app::PlaceTipStrip(
      {Stored(stores_, "tipleft"), Stored(stores_, "tipTop"), Stored(stores_, "fontcolor")},
      screen.width(), screen.height());
  move(place.left, place.top);
  SetLabelColour(QColor(place.colour.red, place.colour.green, place.colour.blue));
  raise();
  SetSearching(searching_);
  QWidget::showEvent(event);
}

// The spinner stops and place and colour are saved before Hidden is emitted, so whatever reacts to
// Hidden finds the settings already written.
void TipStripWindow::hideEvent(QHideEvent* event) {
  icon_->SetSpinning(false);
  const QColor colour = LabelColour();
  store::WriteSetting(stores_, "tipleft", std::to_string(x()));
  store::WriteSetting(stores_, "tipTop", std::to_string(y()));
  store::WriteSetting(stores_, "fontcolor",
                      app::ColourText({colour.red(), colour.green(), colour.blue()}));
  QWidget::hideEvent(event);
  emit Hidden();
}

bool TipStripWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick && watched == label_) {
    emit RestoreRequested();
    return true;
  }
  // Only left presses are taken; other buttons pass on to the label, whose right click opens the
  // menu through its custom context-menu signal.
  if (event->type() == QEvent::MouseButtonPress) {
    const auto* press = static_cast<QMouseEvent*>(event);
    if (press->button() != Qt::LeftButton) {
      return false;
    }
    if (watched == icon_) {
      // Opens the menu just below the strip's bottom-left corner.
      menu_->popup(mapToGlobal(QPoint(0, height())));
      return true;
    }
    // The window system moves the strip where it can; elsewhere the strip follows the mouse.
    if (windowHandle() == nullptr || !windowHandle()->startSystemMove()) {
      // Fallback drag: the offset from the window's top left to the press point, kept while the
      // button is down; e.g. a press at (510, 305) on a strip at (500, 300) keeps (10, 5).
      dragOffset_ = press->globalPosition().toPoint() - pos();
    }
    return true;
  }
  // A null offset means no fallback drag is under way; only moves over the label move the window.
  if (event->type() == QEvent::MouseMove && watched == label_ && !dragOffset_.isNull()) {
    move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - dragOffset_);
    return true;
  }
  // Any release ends the fallback drag; the event still passes on.
  if (event->type() == QEvent::MouseButtonRelease) {
    dragOffset_ = QPoint();
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace qorvane::ui
