// The program's own browser windows on real loopback sites: the browser on the demo site, a
// login whose cookie reaches the engine editor, and the main window's fallback to the browser
// when the desktop cannot open an address.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWebEnginePage>
#include <string>

#include "app/ui/MainWindowFixture.h"
#include "app/ui/OwnBrowser.h"
#include "app/ui/web/BrowserWindow.h"
#include "app/ui/web/CookieWindow.h"
#include "app/ui/web/PrivateWebView.h"
#include "engines/authoring/EngineDraft.h"
#include "engines/ui/EngineEditorDialog.h"
#include "store/InstallConfig.h"
#include "support/DemoServer.h"
#include "support/HttpServer.h"
#include "support/StoreFixture.h"

namespace qorvane::ui {
namespace {

using qorvane::test::HttpServer;

// The browser's helper processes refuse to run as root, as CI does, inside their sandbox;
// set before the first page starts them.
const bool kSandboxOff = qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");

// The browser's first start (its helper processes) can take a while on a busy machine.
constexpr int kWaitMs = 30000;
constexpr std::string_view kHtml = "Content-Type: text/html; charset=utf-8\r\n";

void Click(QWidget& window, const char* name) {
  auto* button = window.findChild<QPushButton*>(QString::fromLatin1(name));
  ASSERT_NE(button, nullptr) << name;
  QTest::mouseClick(button, Qt::LeftButton);
}

// A site that wants a login: its form posts to /login, which answers with the session
// cookie and sends the visitor on to /home. A cookie of another site's is set beside it.
class LoginSite {
 public:
  LoginSite() {
    const std::string form =
        "<html><head><title>login</title></head><body><form method='post' action='/login'>"
        "<input name='user' id='user'><input type='password' name='pass'>"
        "<input type='submit'></form></body></html>";
    for (const char* path : {"/", "/login"}) {
      server_.Route(path, [form](const HttpServer::Request& request) {
        if (request.method == "POST") {
          return HttpServer::Response(302, "moved",
                                      "Location: /home\r\n"
                                      "Set-Cookie: sid=s3cr3t; Path=/; HttpOnly\r\n");
        }
        return HttpServer::Response(200, form,
                                    std::string(kHtml) + "Set-Cookie: lang=zh; Path=/\r\n");
      });
    }
    server_.Route("/home", [](const HttpServer::Request&) {
      return HttpServer::Response(200, "<html><head><title>welcome</title></head></html>", kHtml);
    });
  }

  std::string Url(std::string_view path) const { return server_.Url(path); }
  const HttpServer& Server() const { return server_; }

  // In an open login window on the form: fills it in and posts it, then waits for the page
  // the login leads to.
  static void LogIn(CookieWindow& window) {
    QTRY_COMPARE_WITH_TIMEOUT(window.View()->title(), QStringLiteral("login"), kWaitMs);
    window.View()->page()->runJavaScript(QStringLiteral(
        "document.getElementById('user').value='demo'; document.forms[0].submit();"));
    QTRY_COMPARE_WITH_TIMEOUT(window.View()->title(), QStringLiteral("welcome"), kWaitMs);
  }

 private:
  HttpServer server_;
};

TEST(OwnBrowser, IsThereInThisBuild) {
  EXPECT_TRUE(HasOwnBrowser());
}

TEST(BrowserWindow, AHostTypedWithoutSchemeIsVisitedAndTheWindowFollowsThePages) {
  const qorvane::test::DemoServer demo;
  const QString first = QStringLiteral("http://127.0.0.1:%1/gb/list_1.htm").arg(demo.Port());
  const QString second = QStringLiteral("http://127.0.0.1:%1/gb/list_2.htm").arg(demo.Port());
  BrowserWindow window(first.mid(7), nullptr);
  window.show();
  EXPECT_EQ(window.AddressBox()->currentText(), first);
  QTRY_VERIFY_WITH_TIMEOUT(window.View()->url() == QUrl(first) &&
                               !window.View()->title().isEmpty() &&
                               window.View()->title() != first.mid(7),
                           kWaitMs);
  QTRY_COMPARE_WITH_TIMEOUT(window.windowTitle(), window.View()->title(), kWaitMs);
  EXPECT_TRUE(demo.Requested("/gb/list_1.htm"));

  window.AddressBox()->setEditText(second);
  Click(window, "btnGo");
  QTRY_COMPARE_WITH_TIMEOUT(window.View()->url(), QUrl(second), kWaitMs);
  EXPECT_EQ(window.AddressBox()->count(), 2);
  Click(window, "btnBack");
  QTRY_COMPARE_WITH_TIMEOUT(window.View()->url(), QUrl(first), kWaitMs);
  QTRY_COMPARE_WITH_TIMEOUT(window.AddressBox()->currentText(), first, kWaitMs);
  Click(window, "btnForward");
  QTRY_COMPARE_WITH_TIMEOUT(window.View()->url(), QUrl(second), kWaitMs);
  // Going back and forth is no new visit for the history.
  EXPECT_EQ(window.AddressBox()->count(), 2);
}

TEST(CookieWindow, TheLoginsSessionCookieIsCapturedForTheSite) {
  const LoginSite site;
  CookieWindow window(QString::fromStdString(site.Url("/login")), nullptr);
  window.show();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("登录网站"));
  Click(window, "btnGo");
  LoginSite::LogIn(window);
  window.accept();
  EXPECT_EQ(window.CapturedCookies(), "lang=zh; sid=s3cr3t");
  EXPECT_EQ(site.Server().LastRequest("/login").method, "POST");
}

TEST(CookieWindow, ClosedBeforeAnyPageHasLoadedItCapturesNothing) {
  const LoginSite site;
  CookieWindow window(QString::fromStdString(site.Url("/login")), nullptr);
  window.show();
  window.reject();
  EXPECT_EQ(window.CapturedCookies(), "");
}

TEST(CookieWindow, TheEngineEditorsSiteLoginPutsTheCookieInItsBox) {
  const LoginSite site;
  qorvane::test::StoreFixture stores;
  engines::EngineDraft draft =
      engines::NewEngineDraft(stores.Stores(), false, engines::kNoCategory, engines::kNoCategory);
  draft.listAddress = site.Url("/list_(PAGENUM).htm");
  EngineEditorSetup setup{.stores = &stores.Stores(),
                          .engineFieldKey = store::InstallConfig{}.engineFieldKey,
                          .fetchOptions = {},
                          .openHelp = {},
                          .logInToSite =
                              [](const std::string& address) {
                                return CaptureSiteCookies(QString::fromStdString(address), nullptr);
                              },
                          .openAddress = {}};
  EngineEditorDialog editor(std::move(setup), std::move(draft), nullptr);
  editor.show();
  QString startAddress;
  test::OnNextDialog([&startAddress](QDialog& dialog) {
    auto& window = dynamic_cast<CookieWindow&>(dialog);
    startAddress = window.AddressBox()->text();
    Click(window, "btnGo");
    LoginSite::LogIn(window);
    window.accept();
  });
  Click(editor, "btnLogin");
  EXPECT_EQ(startAddress.toStdString(), site.Url("/"));
  auto* cookie = editor.findChild<QLineEdit*>(QStringLiteral("edtCookie"));
  EXPECT_EQ(cookie->text(), QStringLiteral("lang=zh; sid=s3cr3t"));
  EXPECT_TRUE(cookie->isVisible());
}

TEST(BrowserWindow, AnAddressTheDesktopCannotOpenOpensInTheProgramsBrowser) {
  test::MainWindowFixture fixture;
  fixture.launcher.openSucceeds = false;
  fixture.realOwnBrowser = true;
  fixture.Open();
  QString shown;
  test::OnNextDialog([&shown](QDialog& dialog) {
    auto& window = dynamic_cast<BrowserWindow&>(dialog);
    shown = window.AddressBox()->currentText();
    window.reject();
  });
  fixture.Action("actSubmitSite")->trigger();
  EXPECT_EQ(shown.toStdString(), store::InstallConfig{}.makerSite + "postnewurl.asp");
  EXPECT_EQ(fixture.launcher.opened.size(), 1U);
}

TEST(BrowserWindow, TheMenuCommandOpensItWithoutAnAddress) {
  test::MainWindowFixture fixture;
  fixture.realOwnBrowser = true;
  fixture.Open();
  ASSERT_TRUE(fixture.Action("actBrowser")->isEnabled());
  QString caption;
  int visits = -1;
  test::OnNextDialog([&](QDialog& dialog) {
    auto& window = dynamic_cast<BrowserWindow&>(dialog);
    caption = window.windowTitle();
    visits = window.AddressBox()->count();
    window.reject();
  });
  fixture.Action("actBrowser")->trigger();
  EXPECT_EQ(caption, QStringLiteral("浏览器"));
  EXPECT_EQ(visits, 0);
  EXPECT_TRUE(fixture.launcher.opened.empty());
}

}  // namespace
}  // namespace qorvane::ui
