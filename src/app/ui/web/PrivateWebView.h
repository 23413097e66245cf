#pragma once

// A web view with a profile of its own that keeps nothing on disk: each browser window of
// the program starts clean and leaves no cookies or cache behind.

#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

class QWebEngineProfile;

namespace qorvane::ui {

// Tells of every navigation the page is about to make, then lets it go ahead.
class NavigationReportingPage : public QWebEnginePage {
  Q_OBJECT

 public:
  NavigationReportingPage(QWebEngineProfile* profile, QObject* parent);

 signals:
  void NavigationRequested(const QUrl& url);

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
};

class PrivateWebView : public QWebEngineView {
  Q_OBJECT

 public:
  explicit PrivateWebView(QWidget* parent);
  // The page goes before its profile, which must outlive it.
  ~PrivateWebView() override;
  PrivateWebView(const PrivateWebView&) = delete;
  PrivateWebView& operator=(const PrivateWebView&) = delete;

  QWebEngineProfile* Profile() const { return profile_; }
  NavigationReportingPage* Page() const { return page_; }

 private:
  QWebEngineProfile* profile_;
  NavigationReportingPage* page_;
};

}  // namespace qorvane::ui
