/*
 * A login dialog: the user visits a site in a PrivateWebView, and the window mirrors that view's
 * off-the-record cookie store into cookies_. Each added cookie replaces any kept one with the same
 * name, domain and path, and each removed one is dropped. Capture runs on every main-frame
 * navigation once a first load has finished, and again in done. It turns the kept cookies for the
 * address box's site into captured_ through harvest::CapturedCookieText.
 */
#include "app/ui/web/CookieWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkCookie>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>
#include <algorithm>

#include "app/BrowserTarget.h"
#include "app/ui/web/PrivateWebView.h"
#include "base/ui/DialogButtons.h"

namespace qorvane::ui {
namespace {

// Keeps only name, value, domain and path of Qt's cookie; attributes such as expiry are not
// carried over.
harvest::BrowserCookie CookieOf(const QNetworkCookie& cookie) {
  return {cookie.name().toStdString(), cookie.value().toStdString(), cookie.domain().toStdString(),
          cookie.path().toStdString()};
}

// The value is left out of the comparison, so a cookie with new contents counts as the same
// cookie.
bool SameCookie(const harvest::BrowserCookie& a, const harvest::BrowserCookie& b) {
  return a.name == b.name && a.domain == b.domain && a.path == b.path;
}

}  // namespace

CookieWindow::CookieWindow(const QString& address, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmCookies"));
  setWindowTitle(QStringLiteral("登录网站"));
  setWindowFlag(Qt::WindowMaximizeButtonHint);
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout();
  row->addWidget(new QLabel(QStringLiteral("网址："), this));
  address_ = new QLineEdit(address, this);
  address_->setObjectName(QStringLiteral("edtURL"));
  row->addWidget(address_, 1);
  QPushButton* visit = NamedButton(QStringLiteral("访问"), "btnGo", this);
  visit->setDefault(true);
  row->addWidget(visit);
  layout->addLayout(row);
  view_ = new PrivateWebView(this);
  layout->addWidget(view_, 1);
  resize(800, 600);

  // The browser's cookie jar reports each change; the window keeps the current set.
  QWebEngineCookieStore* store = view_->Profile()->cookieStore();
  connect(store, &QWebEngineCookieStore::cookieAdded, this, [this](const QNetworkCookie& added) {
    const harvest::BrowserCookie cookie = CookieOf(added);
    // Erasing before pushing keeps at most one entry per name, domain and path, so a changed value
    // replaces the old one and the newest entry ends up last.
    std::erase_if(cookies_, [&](const auto& kept) { return SameCookie(kept, cookie); });
    cookies_.push_back(cookie);
  });
  connect(store, &QWebEngineCookieStore::cookieRemoved, this,
          [this](const QNetworkCookie& removed) {
            const harvest::BrowserCookie cookie = CookieOf(removed);
            // The removed cookie's value does not matter; any kept entry with its name, domain and
            // path goes.
            std::erase_if(cookies_, [&](const auto& kept) { return SameCookie(kept, cookie); });
          });
  connect(visit, &QPushButton::clicked, this, &CookieWindow::Visit);
  // loaded_ becomes true after the first finished load, even that of about:blank, and never goes
  // back to false.
  connect(view_, &QWebEngineView::loadFinished, this, [this] { loaded_ = true; });
  // Logging in is followed by a navigation, which finds the cookies of the logged-in visit.
  connect(view_->Page(), &NavigationReportingPage::NavigationRequested, this,
          &CookieWindow::Capture);
  // The navigation to about:blank is requested while loaded_ is still false, so it captures
  // nothing; its finished load is what lets later navigations capture.
  view_->load(QUrl(QStringLiteral("about:blank")));
}

void CookieWindow::Visit() {
  // A site typed without "http://" is taken as one, as the browser window does.
  if (const std::optional<std::string> target =
          app::BrowserTarget(address_->text().toStdString())) {
    view_->load(QUrl(QString::fromStdString(*target)));
  }
}

void CookieWindow::Capture() {
  if (!loaded_) {
    return;
  }
  const std::optional<std::string> site = app::BrowserTarget(address_->text().toStdString());
  // A failed BrowserTarget clears captured_ rather than keeping an earlier capture, so
  // CapturedCookies always belongs to the current address box text.
  captured_ = site ? harvest::CapturedCookieText(cookies_, *site) : std::string();
}

void CookieWindow::done(int result) {
  // Runs for accept, reject and closing alike, before QDialog::done ends the dialog.
  Capture();
  QDialog::done(result);
}

}  // namespace qorvane::ui
