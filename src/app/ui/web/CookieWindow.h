#pragma once

// "登录网站": the user logs in to a directory site by hand; the cookies the site sets are
// taken for the engine, so that its searches are made as the logged-in visitor.

#include <QDialog>
#include <string>
#include <vector>

#include "harvest/fetch/SiteCookies.h"

class QLineEdit;

namespace qorvane::ui {

class PrivateWebView;

class CookieWindow : public QDialog {
  Q_OBJECT

 public:
  // address: put in the address box to start from; may be empty.
  CookieWindow(const QString& address, QWidget* parent);

  // The cookies of the address box's site as "name=value; ..." from the last capture; empty
  // when none was made or the site set none.
  const std::string& CapturedCookies() const { return captured_; }

  // Takes a last capture, so a login whose answer set the cookie is kept however it closes.
  void done(int result) override;

  QLineEdit* AddressBox() const { return address_; }
  PrivateWebView* View() const { return view_; }

 private:
  void Visit();
  void Capture();

  QLineEdit* address_ = nullptr;
  PrivateWebView* view_ = nullptr;
  bool loaded_ = false;
  std::vector<harvest::BrowserCookie> cookies_;
  std::string captured_;
};

}  // namespace qorvane::ui
