/*
 * A margin-free dialog that loads the given address into a PrivateWebView and deletes itself when
 * closed, so a caller must not use its pointer after that.
 */
#include "app/ui/web/NewVersionWindow.h"

#include <QVBoxLayout>

#include "app/ui/web/PrivateWebView.h"

namespace qorvane::ui {

NewVersionWindow::NewVersionWindow(const QString& address, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmNewVer"));
  setWindowTitle(QStringLiteral("新版本功能"));
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  view_ = new PrivateWebView(this);
  layout->addWidget(view_);
  resize(520, 420);
  view_->load(QUrl(address));
}

}  // namespace qorvane::ui
