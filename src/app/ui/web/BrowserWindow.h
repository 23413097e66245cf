#pragma once

// "浏览器": the program's own small web browser, an address box with the addresses of this
// window's visit, "浏览", "前进" and "后退". Used when the desktop cannot open an address,
// and from the menu.

#include <QDialog>

class QComboBox;
class QPushButton;

namespace qorvane::ui {

class PrivateWebView;

class BrowserWindow : public QDialog {
  Q_OBJECT

 public:
  // address: where to go at once; empty for none.
  BrowserWindow(const QString& address, QWidget* parent);

  // The address box, "浏览", and the page, for tests.
  QComboBox* AddressBox() const { return address_; }
  PrivateWebView* View() const { return view_; }

 private:
  void Browse();

  QComboBox* address_ = nullptr;
  QPushButton* back_ = nullptr;
  QPushButton* forward_ = nullptr;
  PrivateWebView* view_ = nullptr;
};

}  // namespace qorvane::ui
