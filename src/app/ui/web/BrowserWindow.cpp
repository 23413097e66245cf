/*
 * A dialog that browses with its own PrivateWebView: an editable address box with "浏览", "前进" and
 * "后退" in a row above the page. Browse turns the typed text into a target through
 * app::BrowserTarget, adds it to the box's list and loads it. Forward and back go straight to the
 * view's own history. When a load finishes, the box shows the page's actual URL, and the window
 * title follows the page title.
 */
#include "app/ui/web/BrowserWindow.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/BrowserTarget.h"
#include "app/ui/web/PrivateWebView.h"
#include "base/ui/DialogButtons.h"

namespace qorvane::ui {

BrowserWindow::BrowserWindow(const QString& address, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmBrowser"));
  setWindowTitle(QStringLiteral("浏览器"));
  setWindowFlag(Qt::WindowMaximizeButtonHint);
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout();
  address_ = new QComboBox(this);
  address_->setObjectName(QStringLiteral("cbbURL"));
  address_->setEditable(true);
  // The history is this window's visit, in the order of the visits; typing never adds to it.
  address_->setInsertPolicy(QComboBox::NoInsert);
  address_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  QPushButton* browse = NamedButton(QStringLiteral("浏览"), "btnGo", this);
  browse->setDefault(true);
  forward_ = NamedButton(QStringLiteral("前进"), "btnForward", this);
  back_ = NamedButton(QStringLiteral("后退"), "btnBack", this);
  row->addWidget(address_, 1);
  for (QPushButton* button : {browse, forward_, back_}) {
    row->addWidget(button);
  }
  layout->addLayout(row);
  view_ = new PrivateWebView(this);
  layout->addWidget(view_, 1);

  connect(browse, &QPushButton::clicked, this, &BrowserWindow::Browse);
  connect(forward_, &QPushButton::clicked, view_, &QWebEngineView::forward);
  connect(back_, &QPushButton::clicked, view_, &QWebEngineView::back);
  // A redirect can leave the loaded URL different from what Browse added, so the edit text is
  // reset to the view's URL while the list items stay as added.
  connect(view_, &QWebEngineView::loadFinished, this,
          [this] { address_->setEditText(view_->url().toString()); });
  connect(view_, &QWebEngineView::titleChanged, this, &QWidget::setWindowTitle);
  resize(800, 600);

  // With an empty address the window opens on an empty view and Browse is not called.
  if (!address.isEmpty()) {
    address_->setEditText(address);
    Browse();
  }
}

void BrowserWindow::Browse() {
  const std::optional<std::string> target =
      app::BrowserTarget(address_->currentText().toStdString());
  // When BrowserTarget gives no value, the box text, the list and the page all stay as they were.
  if (!target) {
    return;
  }
  const QString text = QString::fromStdString(*target);
  // Each successful Browse appends an item, so visiting the same address twice lists it twice;
  // setEditText then shows the normalized form in place of what was typed.
  address_->addItem(text);
  address_->setEditText(text);
  view_->load(QUrl(text));
}

}  // namespace qorvane::ui
