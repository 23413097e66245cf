#pragma once

// "新版本功能": the newest version's features, as the version server's page tells them.

#include <QDialog>

namespace qorvane::ui {

class PrivateWebView;

class NewVersionWindow : public QDialog {
  Q_OBJECT

 public:
  NewVersionWindow(const QString& address, QWidget* parent);

  PrivateWebView* View() const { return view_; }

 private:
  PrivateWebView* view_ = nullptr;
};

}  // namespace qorvane::ui
