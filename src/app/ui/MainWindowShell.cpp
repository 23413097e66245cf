// The main window's shell: the notifications, the search tip strip, the hints, the tray, the
// view toggles "分类栏" and "状态栏", the maker's site and contact address, the program's own
// browser, and the network display of the status bar.

#include <QMenu>
#include <QSplitter>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QToolBox>
#include <QToolButton>
#include <string_view>

#include "app/NetworkStatus.h"
#include "app/SearchStatusTexts.h"
#include "app/ui/DesktopNotification.h"
#include "app/ui/HintsDialog.h"
#include "app/ui/MainWindow.h"
#include "app/ui/NetworkMonitor.h"
#include "app/ui/NotificationWindow.h"
#include "app/ui/OwnBrowser.h"
#include "app/ui/TipStripWindow.h"
#include "base/ui/AppIcons.h"
#include "base/ui/MessageBox.h"
#include "base/ui/SpinnerLabel.h"
#include "engines/update/UpdateServer.h"
#include "harvest/address/UrlParts.h"
#include "harvest/address/UrlScheme.h"

namespace qorvane::ui {
namespace {

// kInformation is the kind number handed to NotificationWindow::Show, which turns it into a notice
// kind.
constexpr int kConnectionLostSeconds = 5;
constexpr int kNoticeSeconds = 5;
constexpr int kInformation = 1;
constexpr const char* kNoTray = "桌面没有系统托盘，窗口已最小化到任务栏";
constexpr const char* kCategoryBarHint = "显示或隐藏分类栏";
constexpr const char* kNoOwnBrowser = "本程序构建时没有包含浏览器组件，网址在系统的浏览器中打开";
// Where the maker's site takes the address of a directory site users would like an engine for.
constexpr std::string_view kSubmitPage = "/postnewurl.asp";

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

// The desktop_ hooks are filled first: openInOwnBrowser answers false in a build without the
// browser, so OpenWebAddress goes on to its warning, and showNewVersion passes on
// ShowNewVersionWindow's answer.
void MainWindow::BuildShellActions() {
  desktop_.trayAvailable = [] { return QSystemTrayIcon::isSystemTrayAvailable(); };
  desktop_.notify = &PostDesktopNotification;
  desktop_.openInOwnBrowser = [this](const QString& address) {
    if (!HasOwnBrowser()) {
      return false;
    }
    ShowBrowserWindow(address, this);
    return true;
  };
  desktop_.showNewVersion = [this](const QString& address) {
    return ShowNewVersionWindow(address, this);
  };

  actHideToTray_ = Command("隐藏窗口到任务栏(&T)", "actHideToTray", true);
  connect(actHideToTray_, &QAction::triggered, this, &MainWindow::HideToTray);
  // The tip strip reacts to triggered, not toggled, so the setChecked(false) made when the strip
  // hides itself does not call ToggleTipStrip back.
  actTipStrip_ = Command("显示搜索提示栏", "actTipStrip", true);
  actTipStrip_->setCheckable(true);
  connect(actTipStrip_, &QAction::triggered, this, &MainWindow::ToggleTipStrip);
  // The category bar and status bar react to toggled, so a setChecked from code shows or hides
  // them just as a click does; both start checked because both start shown.
  actCategoryBar_ = Command("分类栏", "actCategoryBar", true);
  actCategoryBar_->setCheckable(true);
  actCategoryBar_->setChecked(true);
  actCategoryBar_->setToolTip(QString::fromUtf8(kCategoryBarHint));
  connect(actCategoryBar_, &QAction::toggled, this, &MainWindow::ToggleCategoryBar);
  actStatusBar_ = Command("状态栏", "actStatusBar", true);
  actStatusBar_->setCheckable(true);
  actStatusBar_->setChecked(true);
  connect(actStatusBar_, &QAction::toggled, this,
          [this](bool shown) { statusBar()->setVisible(shown); });
  actTips_ = Command(" 日积月累(&T)", "actTips", true);
  connect(actTips_, &QAction::triggered, this, &MainWindow::ShowHints);
  actVisitSite_ = Command("访问网站(&H)", "actVisitSite", true);
  connect(actVisitSite_, &QAction::triggered, this,
          [this] { OpenWebAddress(state_.config.makerSite); });
  actContact_ = Command("联系我们(&E)", "actContact", true);
  connect(actContact_, &QAction::triggered, this,
          [this] { OpenWebAddress("mailto:" + state_.config.makerContact); });
  actSubmitSite_ = Command("提交新网站", "actSubmitSite", true);
  connect(actSubmitSite_, &QAction::triggered, this,
          [this] { OpenWebAddress(harvest::PageBelow(state_.config.makerSite, kSubmitPage)); });
  actBrowser_ = Command("浏览器(&B)...", "actBrowser", HasOwnBrowser());
  if (!HasOwnBrowser()) {
    actBrowser_->setStatusTip(QString::fromUtf8(kNoOwnBrowser));
  }
  // An empty address opens the browser without a page.
  connect(actBrowser_, &QAction::triggered, this, [this] { ShowBrowserWindow(QString(), this); });
}

void MainWindow::BuildShellMenus(QMenu* view, QMenu* help) {
  view->addSeparator();
  view->addActions({actCategoryBar_, actStatusBar_, actTipStrip_});
  help->addActions({actTips_, actBrowser_});
  help->addSeparator();
  help->addActions({actVisitSite_, actSubmitSite_, actContact_});
}

void MainWindow::BuildShellStatus() {
  categoryBarButton_ = new QToolButton(this);
  categoryBarButton_->setObjectName(QStringLiteral("btnCategoryBar"));
  // The button takes its check state and tooltip from the action; the icon is set afterwards
  // because setDefaultAction also takes over the action's icon.
  categoryBarButton_->setDefaultAction(actCategoryBar_);
  categoryBarButton_->setIcon(ThemedIcon("view-sidetree", QStyle::SP_FileDialogListView));
  categoryBarButton_->setToolButtonStyle(Qt::ToolButtonIconOnly);
  categoryBarButton_->setAutoRaise(true);
  // Index 0 puts the button left of every other status bar widget.
  statusBar()->insertWidget(0, categoryBarButton_);

  networkPicture_ = new SpinnerLabel(QColor(0, 140, 60), this);
  networkPicture_->setObjectName(QStringLiteral("aniOnline"));
  offlinePicture_ = new QLabel(this);
  offlinePicture_->setObjectName(QStringLiteral("imgOffline"));
  offlinePicture_->setPixmap(
      ThemedIcon("network-offline", QStyle::SP_MessageBoxWarning).pixmap(16, 16));
  networkText_ = new QLabel(this);
  networkText_->setObjectName(QStringLiteral("lblOnline"));
  // Permanent widgets sit at the right end of the status bar, in this order: spinner, offline
  // picture, text.
  for (QWidget* part :
       {static_cast<QWidget*>(networkPicture_), static_cast<QWidget*>(offlinePicture_),
        static_cast<QWidget*>(networkText_)}) {
    statusBar()->addPermanentWidget(part);
  }
  // The bar starts as online until the monitor reports otherwise.
  ShowNetworkState(true);
}

void MainWindow::StartShell() {
  // The strip has no parent, so it is a top-level window of its own.
  tipStrip_ = new TipStripWindow(state_.stores);
  connect(tipStrip_, &TipStripWindow::Hidden, this, [this] { actTipStrip_->setChecked(false); });
  // The strip can only ask for the window back; a window already shown is left as it is.
  connect(tipStrip_, &TipStripWindow::RestoreRequested, this, [this] {
    if (!isVisible()) {
      RestoreFromTray();
    }
  });
  // The signals are connected before Start so the first probe's result is not lost.
  network_ = new NetworkMonitor(state_, this);
  connect(network_, &NetworkMonitor::DisplayChanged, this, &MainWindow::ShowNetworkState);
  connect(network_, &NetworkMonitor::ConnectionLost, this, [this] {
    ShowNotification(QString::fromUtf8(app::kConnectionLostNotice), kConnectionLostSeconds);
  });
  network_->Start();
}

bool MainWindow::NetworkOnline() const {
  // Before StartShell makes the monitor, the network counts as online.
  return network_ == nullptr || network_->IsOnline();
}

void MainWindow::ShowNetworkState(bool online) {
  // The spinner and the offline picture are never shown together.
  networkPicture_->setVisible(online);
  networkPicture_->SetSpinning(online);
  offlinePicture_->setVisible(!online);
  networkText_->setText(QString::fromUtf8(online ? app::kOnlineText : app::kOfflineText));
}

// ---------------------------------------------------------------------------------------
// Notifications

void MainWindow::ShowNotification(const QString& text, int seconds, bool withLink) {
  // With withLink false onLink stays empty and the notification shows no link; with it, the new
  // features page opens in the program's own window when it can, else through OpenWebAddress.
  std::function<void()> onLink;
  if (withLink) {
    onLink = [this] {
      const std::string page = engines::NewFeaturesPageAddress(
          {state_.config.updateServer, state_.config.updateProductCode});
      if (!desktop_.showNewVersion || !desktop_.showNewVersion(Q(page))) {
        OpenWebAddress(page);
      }
    };
  }
  NotificationWindow::Show(text, kInformation, seconds, std::move(onLink));
  // Someone away from the window still learns of it from the desktop.
  if (HiddenInTray() && desktop_.notify) {
    desktop_.notify(QString::fromUtf8(app::NoticeCaption(app::NoticeKind::Information)),
                    text.trimmed(), seconds);
  }
}

void MainWindow::Notify(const std::string& text) {
  ShowNotification(Q(text), kNoticeSeconds);
  // The status bar keeps it for someone who looked away while it slid past.
  ShowStatus(text, 0);
  Log(Q(text));
}

// ---------------------------------------------------------------------------------------
// Tip strip, hints, view toggles

void MainWindow::ToggleTipStrip(bool shown) {
  // Before StartShell there is no strip, so the action is unchecked again rather than claim a
  // strip is shown.
  if (tipStrip_ == nullptr) {
    actTipStrip_->setChecked(false);
    return;
  }
  // The searching state is passed before the strip shows, so its first look matches the search.
  tipStrip_->SetSearching(IsSearching());
  tipStrip_->setVisible(shown);
}

void MainWindow::ShowTipStripCount(int found, std::chrono::seconds elapsed) {
  if (tipStrip_ != nullptr) {
    tipStrip_->SetText(Q(app::TipStripText(found, elapsed)));
  }
}

void MainWindow::ShowHints() {
  auto* hints = new HintsDialog(state_.stores, state_.appDir, this);
  hints->setAttribute(Qt::WA_DeleteOnClose);
  hints->show();
}

void MainWindow::ToggleCategoryBar(bool shown) {
  groupBar_->setVisible(shown);
  if (shown) {
    // The splitter comes back just right of the panel, at the width the panel asks for.
    QList<int> sizes = centreSplitter_->sizes();
    // Example: sizes {100, 700} and a hint of 180 give panel 180, then sizes[1] = 700 + 100 - 180
    // = 620 and sizes {180, 620}; if the panel was already 250, wider than the hint, panel is 250
    // and nothing changes.
    const int panel = std::max(groupBar_->sizeHint().width(), sizes.value(0));
    if (sizes.size() == 2 && sizes[0] != panel) {
      sizes[1] = std::max(0, sizes[1] + sizes[0] - panel);
      sizes[0] = panel;
      centreSplitter_->setSizes(sizes);
    }
  }
}

// ---------------------------------------------------------------------------------------
// Tray

void MainWindow::HideToTray() {
  // Without a tray the window is minimised to the task bar instead; the tray icon is made once, on
  // the first hide, with the record icon when the window has none.
  if (!desktop_.trayAvailable || !desktop_.trayAvailable()) {
    ShowTrayMinimised();
    return;
  }
  if (tray_ == nullptr) {
    tray_ = new QSystemTrayIcon(windowIcon().isNull() ? RecordIcon() : windowIcon(), this);
    tray_->setObjectName(QStringLiteral("trayIcon"));
    tray_->setToolTip(windowTitle());
    connect(tray_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
              // A single click restores the window and hides the tray icon; a double click shows
              // the window without hiding the icon.
              if (reason == QSystemTrayIcon::Trigger) {
                RestoreFromTray();
              } else if (reason == QSystemTrayIcon::DoubleClick) {
                showNormal();
                activateWindow();
              }
            });
  }
  tray_->show();
  // The icon is shown before the window hides, so HiddenInTray turns true and notifications also
  // reach the desktop.
  hide();
}

void MainWindow::ShowTrayMinimised() {
  showMinimized();
  // Said once: the person asked for the tray and got the task bar.
  if (!trayMissingTold_) {
    trayMissingTold_ = true;
    ShowNotification(QString::fromUtf8(kNoTray), kNoticeSeconds);
  }
}

void MainWindow::RestoreFromTray() {
  showNormal();
  raise();
  activateWindow();
  if (tray_ != nullptr) {
    tray_->hide();
  }
}

bool MainWindow::HiddenInTray() const {
  // All three must hold: a window minimised to the task bar still counts as visible, and a tray
  // icon left from before does not count while the window shows.
  return tray_ != nullptr && tray_->isVisible() && !isVisible();
}

// ---------------------------------------------------------------------------------------
// Web addresses

void MainWindow::OpenWebAddress(const std::string& address) {
  // The desktop launcher comes first; the own browser is tried only for web addresses and only
  // when its hook succeeds; anything else ends in the warning.
  if (launcher_.OpenAddress(address)) {
    return;
  }
  // A web page the desktop cannot show opens in the program's own browser.
  if (harvest::HasWebScheme(address) && desktop_.openInOwnBrowser &&
      desktop_.openInOwnBrowser(Q(address))) {
    return;
  }
  MessageBox::Warning(this, QStringLiteral("无法打开网址：%1").arg(Q(address)));
}

}  // namespace qorvane::ui
