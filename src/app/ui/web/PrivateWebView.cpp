/*
 * Each view gets its own QWebEngineProfile and a NavigationReportingPage on it, and the page
 * reports every main-frame navigation before the base class decides on it. The view owns both
 * through raw pointers and deletes the page before the profile.
 */
#include "app/ui/web/PrivateWebView.h"

#include <QWebEngineProfile>

namespace qorvane::ui {

NavigationReportingPage::NavigationReportingPage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent) {}

bool NavigationReportingPage::acceptNavigationRequest(const QUrl& url, NavigationType type,
                                                      bool isMainFrame) {
  // Navigations inside subframes, such as iframes, are not reported.
  if (isMainFrame) {
    emit NavigationRequested(url);
  }
  return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

PrivateWebView::PrivateWebView(QWidget* parent)
    : QWebEngineView(parent),
      // No storage name: an off-the-record profile.
      profile_(new QWebEngineProfile()),
      page_(new NavigationReportingPage(profile_, nullptr)) {
  setPage(page_);
}

PrivateWebView::~PrivateWebView() {
  delete page_;
  delete profile_;
}

}  // namespace qorvane::ui
