#pragma once

// The program's own browser windows: there when the build has Qt WebEngine. Without it,
// addresses open in the desktop's browser only and a site's cookie is pasted by hand.

#include <QString>
#include <optional>
#include <string>

class QWidget;

namespace qorvane::ui {

bool HasOwnBrowser();

// "浏览器", modal, at the address (none when empty). Nothing without the browser.
void ShowBrowserWindow(const QString& address, QWidget* parent);

// "新版本功能" on the address, left open beside the main window; false without the browser.
bool ShowNewVersionWindow(const QString& address, QWidget* parent);

// "登录网站", modal, starting at the address: the cookie text captured for the site, empty
// when none was; nullopt without the browser.
std::optional<std::string> CaptureSiteCookies(const QString& address, QWidget* parent);

}  // namespace qorvane::ui
