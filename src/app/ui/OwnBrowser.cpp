/*
 * Picks at build time between two sets of the same four functions: with QORVANE_WITH_WEBENGINE
 * defined they open the program's own web windows, otherwise they do nothing and answer false or
 * nullopt, so callers fall back to the desktop browser or to pasting by hand. The browser and
 * cookie windows live on the stack and block in exec until closed; the new-version window is made
 * on the heap and shown without blocking.
 */
#include "app/ui/OwnBrowser.h"

#ifdef QORVANE_WITH_WEBENGINE
#include "app/ui/web/BrowserWindow.h"
#include "app/ui/web/CookieWindow.h"
#include "app/ui/web/NewVersionWindow.h"
#endif

namespace qorvane::ui {

#ifdef QORVANE_WITH_WEBENGINE

bool HasOwnBrowser() {
  return true;
}

void ShowBrowserWindow(const QString& address, QWidget* parent) {
  BrowserWindow window(address, parent);
  window.exec();
}

bool ShowNewVersionWindow(const QString& address, QWidget* parent) {
  // The window is parented to parent; nothing here deletes it.
  auto* window = new NewVersionWindow(address, parent);
  window->show();
  return true;
}

std::optional<std::string> CaptureSiteCookies(const QString& address, QWidget* parent) {
  CookieWindow window(address, parent);
  window.exec();
  return window.CapturedCookies();
}

#else

bool HasOwnBrowser() {
  return false;
}

void ShowBrowserWindow(const QString& /*address*/, QWidget* /*parent*/) {}

bool ShowNewVersionWindow(const QString& /*address*/, QWidget* /*parent*/) {
  return false;
}

std::optional<std::string> CaptureSiteCookies(const QString& /*address*/, QWidget* /*parent*/) {
  return std::nullopt;
}

#endif

}  // namespace qorvane::ui
