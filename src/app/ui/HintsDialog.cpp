/*
 * Shows the tips of the hint file under the AppDir one at a time. The constructor builds the
 * window and opens the list after the index stored as HitIndex, and each click on the next button
 * steps forward. done writes the current index and the check box state back to the settings store.
 */
#include "app/ui/HintsDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "store/Settings.h"

namespace qorvane::ui {

HintsDialog::HintsDialog(const store::Stores& stores, const std::string& appDir, QWidget* parent)
    : QDialog(parent), stores_(stores), hints_(app::HintList::Load(appDir + app::kHintFile)) {
  setObjectName(QStringLiteral("frmHint"));
  setWindowTitle(QStringLiteral("小提示"));
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(QStringLiteral("你知道吗？"), this);
  QFont large = heading->font();
  large.setBold(true);
  large.setPointSizeF(large.pointSizeF() * 1.3);
  heading->setFont(large);
  layout->addWidget(heading);
  tip_ = new QLabel(this);
  tip_->setObjectName(QStringLiteral("lblHint"));
  tip_->setWordWrap(true);
  // Plain text, so a tip containing markup characters shows exactly as written.
  tip_->setTextFormat(Qt::PlainText);
  tip_->setMinimumSize(320, 90);
  tip_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  layout->addWidget(tip_, 1);
  auto* row = new QHBoxLayout();
  showAtStart_ = new QCheckBox(QStringLiteral("软件启动时显示本窗口"), this);
  showAtStart_->setObjectName(QStringLiteral("chkShowHint"));
  // The stored ShowHint value is not read here. Closing therefore stores the switch as on unless
  // the box was cleared.
  showAtStart_->setChecked(true);
  row->addWidget(showAtStart_);
  row->addStretch();
  auto* next = new QPushButton(QStringLiteral("下一条(&N)"), this);
  next->setObjectName(QStringLiteral("btnNext"));
  auto* ok = new QPushButton(QStringLiteral("确定(&O)"), this);
  ok->setObjectName(QStringLiteral("btnOK"));
  ok->setDefault(true);
  row->addWidget(next);
  row->addWidget(ok);
  layout->addLayout(row);
  connect(next, &QPushButton::clicked, this, [this] {
    hints_.Next();
    ShowTip();
  });
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  // When no HitIndex row exists, the text "0" is passed to OpenAfter.
  hints_.OpenAfter(store::ReadSetting(stores_, "HitIndex", "0"));
  ShowTip();
}

void HintsDialog::ShowTip() {
  tip_->setText(QString::fromStdString(hints_.Current()));
}

void HintsDialog::done(int result) {
  store::WriteSetting(stores_, "HitIndex", std::to_string(hints_.Index()));
  store::WriteSetting(stores_, "ShowHint", store::SwitchText(showAtStart_->isChecked()));
  QDialog::done(result);
}

}  // namespace qorvane::ui
