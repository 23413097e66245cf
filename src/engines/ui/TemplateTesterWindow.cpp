/*
 * Runs a template against text in one of two modes. In character mode, RunTest tests the source
 * memo at once on the window's thread. In page mode, StartFetch hands the fetch to fetcher_ on
 * another thread, and PageArrived puts the page into the source memo and tests it with the
 * template saved when the fetch began. StopFetch is the one place that cancels the job, restores
 * the busy cursor and resets the buttons; it runs on a stop press, a hide, destruction and an
 * arrived page.
 */
#include "engines/ui/TemplateTesterWindow.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "base/ui/MessageBox.h"
#include "base/ui/WaitCursor.h"
#include "engines/authoring/TemplateTest.h"
#include "engines/authoring/TestPageFetch.h"
#include "engines/ui/MatchDetailsPanel.h"
#include "engines/ui/OffThreadJob.h"
#include "store/Engine.h"

namespace qorvane::ui {
namespace {

// Sets the object name from a Latin-1 literal and returns the widget, so a widget can be made and
// named in one expression.
template <typename T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

QPlainTextEdit* Memo(const char* name, QWidget* parent) {
  auto* memo = Named(new QPlainTextEdit(parent), name);
  // With no wrapping, long source lines keep their layout.
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  return memo;
}

// A memo under its caption.
QWidget* Captioned(const QString& caption, QWidget* memo, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* layout = new QVBoxLayout(box);
  // Zero margins keep the caption close to its memo inside the splitter.
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel(caption, box));
  layout->addWidget(memo, 1);
  return box;
}

}  // namespace

TemplateTesterWindow::TemplateTesterWindow(std::function<harvest::FetchOptions()> fetchOptions,
                                           QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      fetchOptions_(std::move(fetchOptions)) {
  setObjectName(QStringLiteral("frmMBTest"));
  setWindowTitle(QStringLiteral("采集模板匹配测试"));
  fetcher_ = new OffThreadJob(this);
  BuildLayout();
  resize(760, 640);
}

TemplateTesterWindow::~TemplateTesterWindow() {
  // Cancels and joins any fetch before the members go, so no result reaches a destroyed window and
  // the override cursor is restored.
  StopFetch();
}

void TemplateTesterWindow::BuildLayout() {
  characterMode_ = Named(new QRadioButton(QStringLiteral("测试字符匹配"), this), "optChar");
  pageMode_ = Named(new QRadioButton(QStringLiteral("测试网站页面匹配"), this), "optPage");
  address_ = Named(new QLineEdit(this), "edtUrl");
  auto* modes = new QButtonGroup(this);
  modes->addButton(characterMode_);
  modes->addButton(pageMode_);
  characterMode_->setChecked(true);
  auto* modeRow = new QHBoxLayout;
  modeRow->addWidget(new QLabel(QStringLiteral("测试方式："), this));
  modeRow->addWidget(characterMode_);
  modeRow->addWidget(pageMode_);
  modeRow->addWidget(address_, 1);

  auto* fetchBox = new QGroupBox(QStringLiteral("打开网页方式"), this);
  libraryFetch_ = Named(new QRadioButton(QStringLiteral("Wininet方式"), fetchBox), "RadioButton1");
  socketFetch_ = Named(new QRadioButton(QStringLiteral("socket方式"), fetchBox), "RadioButton2");
  libraryFetch_->setChecked(true);
  auto* fetchLayout = new QHBoxLayout(fetchBox);
  fetchLayout->addWidget(libraryFetch_);
  fetchLayout->addWidget(socketFetch_);
  utf8_ = Named(new QCheckBox(QStringLiteral("UTF-8 编码"), this), "CheckBox1");
  autoEncoding_ = Named(new QCheckBox(QStringLiteral("自动"), this), "chkAutoEncoding");
  // Checking Auto disables the UTF-8 box, and ChosenEncoding then ignores it.
  connect(autoEncoding_, &QCheckBox::toggled, utf8_, &QWidget::setDisabled);
  auto* fetchRow = new QHBoxLayout;
  fetchRow->addWidget(fetchBox);
  fetchRow->addWidget(utf8_);
  fetchRow->addWidget(autoEncoding_);
  fetchRow->addStretch(1);

  source_ = Memo("mmoSouce", this);
  template_ = Memo("mmoMB", this);
  result_ = Memo("mmoResult", this);
  result_->setReadOnly(true);
  details_ = new MatchDetailsPanel(*source_, this);
  auto* memos = new QSplitter(Qt::Vertical, this);
  memos->addWidget(Captioned(QStringLiteral("输入字符："), source_, memos));
  memos->addWidget(Captioned(QStringLiteral("采集模板："), template_, memos));
  memos->addWidget(Captioned(QStringLiteral("测试结果："), result_, memos));
  memos->addWidget(Captioned(QStringLiteral("匹配详情："), details_, memos));
  memos->setStretchFactor(0, 3);

  test_ = Named(new QPushButton(QStringLiteral("测试(&T)"), this), "btnTest");
  stop_ = Named(new QPushButton(QStringLiteral("停止(&S)"), this), "btnStop");
  // Stop is enabled only while a fetch runs; StartFetch and StopFetch swap it with Test.
  stop_->setEnabled(false);
  auto* cancel = Named(new QPushButton(QStringLiteral("取消(&C)"), this), "btnCancel");
  auto* buttonRow = new QHBoxLayout;
  buttonRow->addStretch(1);
  buttonRow->addWidget(test_);
  buttonRow->addWidget(stop_);
  buttonRow->addWidget(cancel);
  connect(test_, &QPushButton::clicked, this, &TemplateTesterWindow::RunTest);
  connect(stop_, &QPushButton::clicked, this, &TemplateTesterWindow::StopFetch);
  // Cancel only hides the window; hideEvent then stops a running fetch.
  connect(cancel, &QPushButton::clicked, this, &QWidget::hide);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(modeRow);
  layout->addLayout(fetchRow);
  layout->addWidget(memos, 1);
  layout->addLayout(buttonRow);
}

void TemplateTesterWindow::ShowTester() {
  show();
  raise();
  activateWindow();
}

void TemplateTesterWindow::hideEvent(QHideEvent* event) {
  // A closed window waits for no page and holds no busy cursor; a minimised one goes on.
  if (!event->spontaneous()) {
    StopFetch();
  }
  QWidget::hideEvent(event);
}

void TemplateTesterWindow::RunTest() {
  const bool characterMode = characterMode_->isChecked();
  const std::string text = source_->toPlainText().toStdString();
  const std::string templateText = template_->toPlainText().toStdString();
  // A returned message means the input is refused, and the test ends before any fetch.
  if (const auto refusal = engines::CheckTemplateTestInput(characterMode, text, templateText)) {
    MessageBox::Information(this, QString::fromStdString(*refusal));
    return;
  }
  if (!characterMode) {
    StartFetch(templateText);
    return;
  }
  // Character mode runs on this thread, under a wait cursor that lasts for the call.
  const WaitCursor wait;
  ShowResult(text, templateText);
}

void TemplateTesterWindow::StartFetch(const std::string& templateText) {
  fetchTemplate_ = templateText;
  // The cursor is pushed only when no fetch is marked running, so the single restore in StopFetch
  // always balances it.
  if (!fetching_) {
    fetching_ = true;
    QApplication::setOverrideCursor(Qt::BusyCursor);
  }
  test_->setEnabled(false);
  stop_->setEnabled(true);
  const std::string address = address_->text().toStdString();
  const engines::TestFetchMethod method = socketFetch_->isChecked()
                                              ? engines::TestFetchMethod::Socket
                                              : engines::TestFetchMethod::Library;
  const int bm = ChosenEncoding();
  // Settings are read on the window's thread for each test, and a copy goes to the worker. Without
  // a provider, default options are used.
  harvest::FetchOptions options = fetchOptions_ ? fetchOptions_() : harvest::FetchOptions{};
  // Everything is captured by value, so the worker reads no widget. Only the returned Apply, run
  // back on this thread, touches the window.
  fetcher_->Start([this, address, method, bm, options](const std::atomic<bool>* stop) mutable {
    // The job's stop flag lets Cancel interrupt the fetch.
    options.stop = stop;
    const QString page =
        QString::fromStdString(engines::FetchTestPage(address, method, bm, options));
    return OffThreadJob::Apply([this, page] { PageArrived(page); });
  });
}

int TemplateTesterWindow::ChosenEncoding() const {
  if (autoEncoding_->isChecked()) {
    return store::kEncodingAuto;
  }
  return utf8_->isChecked() ? store::kEncodingUtf8 : store::kEncodingGbk;
}

void TemplateTesterWindow::StopFetch() {
  // Cancel joins the worker, so no fetch thread remains once it returns, and any result already
  // posted is dropped.
  fetcher_->Cancel();
  if (fetching_) {
    fetching_ = false;
    QApplication::restoreOverrideCursor();
  }
  test_->setEnabled(true);
  stop_->setEnabled(false);
}

void TemplateTesterWindow::PageArrived(const QString& page) {
  // This only ends the busy state: the job has already finished and been joined, so its cancel
  // finds nothing to stop.
  StopFetch();
  source_->setPlainText(page);
  const WaitCursor wait;
  // The page is tested with fetchTemplate_, not with the template memo's current text.
  ShowResult(page.toStdString(), fetchTemplate_);
}

void TemplateTesterWindow::ShowResult(const std::string& text, const std::string& templateText) {
  const engines::TemplateTestResult result = engines::TestTemplate(text, templateText);
  result_->setPlainText(QString::fromStdString(result.Shown()));
  details_->Show(result, text);
}

}  // namespace qorvane::ui
