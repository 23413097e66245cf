/*
 * Lays out the engine editor's boxes and moves a draft in and out of them. Show fills every box
 * and sets the kind, and WriteTo copies every box back. The two kind buttons share a group, and
 * toggling it runs ShowKindBoxes, which shows the page-count box for a category engine and the
 * page-parameter box for a keyword one. Name, note, category page and cookie are held to CP936
 * byte limits as they are typed. Box maps an EditorBox to its widget, and the batch button only
 * forwards its click as BatchRequested.
 */
#include "engines/ui/EngineBoxesPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include "engines/authoring/EngineSaving.h"
#include "engines/ui/BoxByteLimit.h"
#include "store/Engine.h"

namespace qorvane::ui {
namespace {

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

std::string S(const QLineEdit* box) {
  return box->text().toStdString();
}

QLineEdit* NamedBox(const char* name, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

}  // namespace

EngineBoxesPage::EngineBoxesPage(QWidget* parent) : QWidget(parent) {
  categoryKind_ = new QRadioButton(QStringLiteral("按分类搜索"), this);
  categoryKind_->setObjectName(QStringLiteral("RadioButton1"));
  keywordKind_ = new QRadioButton(QStringLiteral("按关键字搜索"), this);
  keywordKind_->setObjectName(QStringLiteral("RadioButton2"));
  auto* kinds = new QButtonGroup(this);
  kinds->addButton(categoryKind_);
  kinds->addButton(keywordKind_);
  // The buttons are exclusive, so any kind change toggles categoryKind_ and one connection is
  // enough.
  connect(categoryKind_, &QRadioButton::toggled, this, &EngineBoxesPage::ShowKindBoxes);

  name_ = NamedBox("edtName", this);
  // Each limit is counted in CP936 bytes, not characters.
  LimitToCp936Bytes(*name_, engines::kNameLimit);
  encoding_ = new QComboBox(this);
  encoding_->setObjectName(QStringLiteral("cblBM"));
  // The items in the order of their bm values.
  encoding_->addItems(
      {QStringLiteral("简体中文"), QStringLiteral("UTF-8"), QStringLiteral("自动")});
  note_ = NamedBox("edtNote", this);
  LimitToCp936Bytes(*note_, engines::kNoteLimit);
  categoryPage_ = NamedBox("edtIndex", this);
  LimitToCp936Bytes(*categoryPage_, engines::kCategoryPageLimit);
  listAddress_ = NamedBox("edtStartUrl", this);
  // Addresses are typed in Latin letters: no input method pops up over the box.
  listAddress_->setAttribute(Qt::WA_InputMethodEnabled, false);
  batch_ = new QToolButton(this);
  batch_->setObjectName(QStringLiteral("sbBatch"));
  batch_->setText(QStringLiteral("..."));
  batch_->setToolTip(QStringLiteral("批量设置"));
  // The click goes straight out as the page's signal; the page itself opens no dialog.
  connect(batch_, &QToolButton::clicked, this, &EngineBoxesPage::BatchRequested);
  listTemplate_ = NamedBox("edtXXURL", this);
  pageCountLabel_ = new QLabel(QStringLiteral("页面数量："), this);
  pageCount_ = NamedBox("edtPagecount", this);
  pageParameterLabel_ = new QLabel(QStringLiteral("页面参数："), this);
  pageParameter_ = NamedBox("edtPageCS", this);
  startPage_ = NamedBox("edtStart", this);
  referer_ = new QCheckBox(QStringLiteral("启用Referer支持"), this);
  referer_->setObjectName(QStringLiteral("chkReferer"));
  cookieLabel_ = new QLabel(QStringLiteral("Cookies:"), this);
  cookie_ = NamedBox("edtCookie", this);
  LimitToCp936Bytes(*cookie_, engines::kCookieLimit);

  auto* grid = new QGridLayout(this);
  int row = 0;
  // row is captured by reference, so each call puts its caption and boxes on the next grid row.
  const auto addRow = [&](const QString& caption, QLayout* boxes) {
    grid->addWidget(new QLabel(caption, this), row, 0);
    grid->addLayout(boxes, row++, 1);
  };
  // Each box gets its own stretching line so that extra widgets, such as the encoding or the batch
  // button, can be added beside it.
  const auto single = [](QWidget* box) {
    auto* line = new QHBoxLayout;
    line->addWidget(box, 1);
    return line;
  };
  auto* kindRow = new QHBoxLayout;
  kindRow->addWidget(categoryKind_);
  kindRow->addWidget(keywordKind_);
  kindRow->addStretch(1);
  addRow(QStringLiteral("引 擎  类 别："), kindRow);
  auto* nameRow = single(name_);
  nameRow->addWidget(new QLabel(QStringLiteral("网站编码："), this));
  nameRow->addWidget(encoding_);
  addRow(QStringLiteral("引 擎  名 称："), nameRow);
  addRow(QStringLiteral("引 擎  说 明："), single(note_));
  addRow(QStringLiteral("网站分类页面："), single(categoryPage_));
  auto* addressRow = single(listAddress_);
  addressRow->addWidget(batch_);
  addRow(QStringLiteral("企业列表模板："), addressRow);
  addRow(QStringLiteral("企业页面模板："), single(listTemplate_));

  // The page-count and page-parameter boxes share one place; the kind shows one of them.
  auto* pagesRow = new QHBoxLayout;
  pagesRow->addWidget(pageCountLabel_);
  pagesRow->addWidget(pageCount_);
  pagesRow->addWidget(pageParameterLabel_);
  pagesRow->addWidget(pageParameter_, 1);
  pagesRow->addWidget(new QLabel(QStringLiteral("起始页面："), this));
  pagesRow->addWidget(startPage_);
  // The pages line spans both columns, since its labels sit inside it rather than in column 0.
  grid->addLayout(pagesRow, row++, 0, 1, 2);
  grid->addWidget(referer_, row++, 1);
  grid->addWidget(cookieLabel_, row, 0);
  grid->addWidget(cookie_, row++, 1);
  // Stretching the row after the cookie keeps every row packed at the top.
  grid->setRowStretch(row, 1);
}

void EngineBoxesPage::SetCookie(const QString& cookie) {
  cookie_->setText(cookie);
  // A cookie set from outside is always shown and focused, even when it is empty.
  OpenCookieBox();
}

void EngineBoxesPage::OpenCookieBox() {
  cookieLabel_->setVisible(true);
  cookie_->setVisible(true);
  cookie_->setFocus();
}

// For an engine being edited, the kind not chosen is disabled, so the kind cannot change; a new
// draft can take either kind.
void EngineBoxesPage::Show(const engines::EngineDraft& draft) {
  (draft.keywordEngine ? keywordKind_ : categoryKind_)->setChecked(true);
  (draft.keywordEngine ? categoryKind_ : keywordKind_)->setEnabled(draft.isNew);
  // setChecked emits toggled only when the state changes. When a draft has the kind already
  // checked, no signal fires, so the boxes are set here directly.
  ShowKindBoxes();
  name_->setText(Q(draft.name));
  encoding_->setCurrentIndex(store::KnownEncoding(draft.bm));
  note_->setText(Q(draft.note));
  categoryPage_->setText(Q(draft.categoryPage));
  listAddress_->setText(Q(draft.listAddress));
  listTemplate_->setText(Q(draft.listTemplate));
  pageCount_->setText(Q(draft.pageCount));
  pageParameter_->setText(Q(draft.pageParameter));
  startPage_->setText(Q(draft.startPage));
  referer_->setChecked(draft.referer);
  cookie_->setText(Q(draft.cookie));
  // The cookie row is hidden when the draft has no cookie; SetCookie or OpenCookieBox reveal it.
  cookieLabel_->setVisible(!draft.cookie.empty());
  cookie_->setVisible(!draft.cookie.empty());
}

void EngineBoxesPage::WriteTo(engines::EngineDraft& draft) const {
  draft.keywordEngine = keywordKind_->isChecked();
  draft.name = S(name_);
  // The combo's index is taken through KnownEncoding as bm, matching the item order set in the
  // constructor.
  draft.bm = store::KnownEncoding(encoding_->currentIndex());
  draft.note = S(note_);
  draft.categoryPage = S(categoryPage_);
  draft.listAddress = S(listAddress_);
  draft.listTemplate = S(listTemplate_);
  draft.pageCount = S(pageCount_);
  draft.pageParameter = S(pageParameter_);
  draft.startPage = S(startPage_);
  draft.referer = referer_->isChecked();
  // The cookie is read even while its box is hidden, so a hidden cookie is written back as it was
  // shown.
  draft.cookie = S(cookie_);
}

QString EngineBoxesPage::Addresses() const {
  return listAddress_->text();
}

void EngineBoxesPage::SetAddresses(const QString& addresses) {
  listAddress_->setText(addresses);
}

void EngineBoxesPage::SetPageCount(const QString& pageCount) {
  pageCount_->setText(pageCount);
}

// Returns nullptr for TestAddress, which has no box on this page, so callers must allow for null.
QWidget* EngineBoxesPage::Box(engines::EditorBox box) const {
  switch (box) {
    case engines::EditorBox::Name:
      return name_;
    case engines::EditorBox::ListAddress:
      return listAddress_;
    case engines::EditorBox::ListTemplate:
      return listTemplate_;
    case engines::EditorBox::StartPage:
      return startPage_;
    case engines::EditorBox::PageCount:
      return pageCount_;
    case engines::EditorBox::TestAddress:
      break;
  }
  return nullptr;
}

void EngineBoxesPage::ShowKindBoxes() {
  // Only visibility changes: the hidden box keeps its text, and WriteTo still reads both.
  const bool category = categoryKind_->isChecked();
  pageCountLabel_->setVisible(category);
  pageCount_->setVisible(category);
  pageParameterLabel_->setVisible(!category);
  pageParameter_->setVisible(!category);
}

}  // namespace qorvane::ui
