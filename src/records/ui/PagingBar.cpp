/*
 * Builds a row of four paging buttons around a page label and turns a button click into a
 * PageRequested signal carrying that button's target page. AddCommand ties each button to one
 * member of the stored PageTargets through a member pointer, so a click reads whatever ShowPage
 * stored last. The buttons start disabled and are enabled only by ShowPage, one for each target
 * that has a value.
 */
#include "records/ui/PagingBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

namespace qorvane::ui {

PagingBar::PagingBar(QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(2, 0, 2, 0);
  first_ =
      AddCommand("btnFirst", "第一页", QStyle::SP_MediaSkipBackward, &records::PageTargets::first);
  previous_ =
      AddCommand("btnPrv", "前一页", QStyle::SP_MediaSeekBackward, &records::PageTargets::previous);
  // Before any page is shown, the label reads page 1 of 1.
  label_ = new QLabel(QString::fromStdString(records::PageLabel(1, 1)), this);
  label_->setObjectName(QStringLiteral("lblPage"));
  layout->addWidget(label_);
  next_ = AddCommand("btnNext", "后一页", QStyle::SP_MediaSeekForward, &records::PageTargets::next);
  last_ =
      AddCommand("btnLast", "最后一页", QStyle::SP_MediaSkipForward, &records::PageTargets::last);
  layout->addStretch();
}

QToolButton* PagingBar::AddCommand(const char* name, const char* hint, QStyle::StandardPixmap icon,
                                   std::optional<int> records::PageTargets::*target) {
  auto* button = new QToolButton(this);
  button->setObjectName(QString::fromLatin1(name));
  button->setToolTip(QString::fromUtf8(hint));
  button->setIcon(style()->standardIcon(icon));
  // The button stays disabled until ShowPage finds a target for it.
  button->setEnabled(false);
  // layout() returns the QHBoxLayout the constructor installed first, so AddCommand must only run
  // after that layout exists.
  layout()->addWidget(button);
  connect(button, &QToolButton::clicked, this, [this, target] {
    // The member pointer is captured, not the page, so the page is read from targets_ at click
    // time; a target with no value emits nothing.
    if (const std::optional<int> page = targets_.*target) {
      emit PageRequested(*page);
    }
  });
  return button;
}

void PagingBar::ShowPage(const records::RecordPage& page) {
  targets_ = page.targets;
  label_->setText(QString::fromStdString(page.Label()));
  first_->setEnabled(targets_.first.has_value());
  previous_->setEnabled(targets_.previous.has_value());
  next_->setEnabled(targets_.next.has_value());
  last_->setEnabled(targets_.last.has_value());
}

}  // namespace qorvane::ui
