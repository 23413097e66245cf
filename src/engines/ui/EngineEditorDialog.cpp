/*
 * Builds the editor's three tabs and a button row, and routes the requests of both through the
 * dialog. CurrentDraft merges draft_ with what the boxes and template list hold now, and saving,
 * the match test, the automatic setting and the wizard all start from it. The match test and the
 * automatic setting fetch through the one OffThreadJob: the worker lambda returns a closure that
 * puts the outcome into the widgets, while JobRunning switches the busy cursor and buttons. draft_
 * changes only on a successful save and when the automatic setting records its derived templates.
 */
#include "engines/ui/EngineEditorDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <chrono>
#include <utility>

#include "base/ui/DialogButtons.h"
#include "base/ui/MessageBox.h"
#include "engines/TemplateCopy.h"
#include "engines/authoring/AutoSetting.h"
#include "engines/authoring/EngineSaving.h"
#include "engines/authoring/MatchTrial.h"
#include "engines/ui/BatchAddressDialog.h"
#include "engines/ui/EngineBoxesPage.h"
#include "engines/ui/MatchTestPage.h"
#include "engines/ui/OffThreadJob.h"
#include "engines/ui/TemplateCopyDialog.h"
#include "engines/ui/TemplateListPage.h"
#include "engines/ui/WizardDialog.h"
#include "harvest/address/UrlParts.h"
#include "harvest/fetch/SiteCookies.h"
#include "store/Settings.h"

namespace qorvane::ui {
namespace {

// Shown by LogInToSite when there is no login hook or the hook gives nullopt; the cookie box is
// opened first so the paste has somewhere to go.
constexpr const char* kPasteCookieHint =
    "本程序没有自带浏览器：请在系统的浏览器中登录该网站，再把网站的Cookie粘贴到"
    "\"Cookies:\"框中。";
// Shown only when WholeCookiesWithin kept fewer bytes than the site's cookie had.
constexpr const char* kCookieCutNotice =
    "网站设置的Cookie超过了250字节，只保留了前面能完整放下的几项。";

// Tab positions for insertTab, setCurrentIndex and PageChanged; they must match the order in which
// the constructor inserts the tabs.
enum PageIndex : int { kEnginePage, kTemplatePage, kMatchTestPage };

}  // namespace

EngineEditorDialog::EngineEditorDialog(EngineEditorSetup setup, engines::EngineDraft draft,
                                       QWidget* parent)
    : QDialog(parent), setup_(std::move(setup)), draft_(std::move(draft)) {
  setObjectName(QStringLiteral("frmTesk"));
  setWindowTitle(QStringLiteral("引擎管理"));
  // The job must exist before BuildButtons runs, because that connects "停止" to its Cancel slot.
  job_ = new OffThreadJob(this);
  connect(job_, &OffThreadJob::RunningChanged, this, &EngineEditorDialog::JobRunning);

  pages_ = new QTabWidget(this);
  pages_->setObjectName(QStringLiteral("PageControl1"));
  boxes_ = new EngineBoxesPage(pages_);
  templates_ = new TemplateListPage(setup_.debugMode, pages_);
  matchTest_ = new MatchTestPage(pages_);
  pages_->insertTab(kEnginePage, boxes_, QStringLiteral("引擎"));
  pages_->insertTab(kTemplatePage, templates_, QStringLiteral("采集模板设定"));
  pages_->insertTab(kMatchTestPage, matchTest_, QStringLiteral("匹配测试"));
  connect(pages_, &QTabWidget::currentChanged, this, &EngineEditorDialog::PageChanged);
  connect(boxes_, &EngineBoxesPage::BatchRequested, this, &EngineEditorDialog::EditAddresses);
  connect(templates_, &TemplateListPage::CopyRequested, this, &EngineEditorDialog::CopyTemplates);
  connect(matchTest_, &MatchTestPage::TestRequested, this, &EngineEditorDialog::StartMatchTest);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_, 1);
  layout->addWidget(BuildButtons());
  // The widgets start from the given draft, and CurrentDraft later reads them back.
  boxes_->Show(draft_);
  templates_->Show(draft_.templates);
  resize(720, 560);
}

EngineEditorDialog::~EngineEditorDialog() = default;

QWidget* EngineEditorDialog::BuildButtons() {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  QPushButton* wizard = NamedButton(QStringLiteral("向导(&X)"), "btnWizard", row);
  connect(wizard, &QPushButton::clicked, this, &EngineEditorDialog::RunWizard);
  QPushButton* login = NamedButton(QStringLiteral("网站登录"), "btnLogin", row);
  connect(login, &QPushButton::clicked, this, &EngineEditorDialog::LogInToSite);
  auto_ = NamedButton(QStringLiteral("自动设置所有对应"), "btnAuto", row);
  connect(auto_, &QPushButton::clicked, this, &EngineEditorDialog::StartAutoSetting);
  stop_ = NamedButton(QStringLiteral("停止"), "btnStop", row);
  stop_->setEnabled(false);
  connect(stop_, &QPushButton::clicked, job_, &OffThreadJob::Cancel);
  QPushButton* help = NamedButton(QStringLiteral("帮助(&H)"), "btnHelp", row);
  // Does nothing when the program gave no help hook.
  connect(help, &QPushButton::clicked, this, [this] {
    if (setup_.openHelp) {
      setup_.openHelp();
    }
  });
  // OK runs Confirm, which calls accept only after a successful save, so a failed save leaves the
  // dialog open.
  const OkCancelButtons okCancel = AddOkCancelButtons(*this, [this] { Confirm(); });
  for (QWidget* button : {wizard, login, auto_, stop_, help}) {
    layout->addWidget(button);
  }
  layout->addStretch(1);
  layout->addWidget(okCancel.box);
  return row;
}

void EngineEditorDialog::done(int result) {
  // accept and reject both end in done, so this cancel also runs after a successful Confirm.
  job_->Cancel();
  QDialog::done(result);
}

// Starting from draft_ carries over every field the boxes don't write, such as engineId and
// templatesDerived; the template rows then replace the list as a whole.
engines::EngineDraft EngineEditorDialog::CurrentDraft() const {
  engines::EngineDraft draft = draft_;
  boxes_->WriteTo(draft);
  draft.templates = templates_->Rows();
  return draft;
}

void EngineEditorDialog::PageChanged(int index) {
  if (index == kMatchTestPage) {
    // ShowTemplates clears any earlier page and results, so each visit to the tab starts a fresh
    // test with the rows as they are now.
    matchTest_->ShowTemplates(templates_->Rows());
  }
}

// There are three ends: a draft problem focuses the offending box, a failed write shows a warning,
// and only a save moves the draft into draft_ and accepts.
void EngineEditorDialog::Confirm() {
  engines::EngineDraft draft = CurrentDraft();
  engines::SaveOutcome outcome;
  {
    // Scoped so the cursor is restored before any message box opens.
    const WaitCursor busy;
    outcome = engines::SaveEngineDraft(*setup_.stores, draft, setup_.engineFieldKey,
                                       std::chrono::system_clock::now());
  }
  if (outcome.problem) {
    ShowProblem(*outcome.problem);
    return;
  }
  if (!outcome.Saved()) {
    // Nothing was written; the boxes keep what was typed for another try.
    MessageBox::Warning(this, QString::fromStdString(outcome.failure));
    return;
  }
  // draft_ changes only here, so EngineId and KeywordEngine describe the engine that was saved.
  draft_ = std::move(draft);
  draft_.engineId = outcome.engineId;
  accept();
}

// Problems on the match-test page focus its address box, and all other problems go to a box on the
// engine page; if Box returns null, focus is left as it was.
void EngineEditorDialog::ShowProblem(const engines::DraftProblem& problem) {
  MessageBox::Information(this, QString::fromStdString(problem.message));
  QWidget* box = nullptr;
  if (problem.page == engines::EditorPage::MatchTest) {
    pages_->setCurrentIndex(kMatchTestPage);
    box = matchTest_->AddressBox();
  } else {
    pages_->setCurrentIndex(kEnginePage);
    box = boxes_->Box(problem.box);
  }
  if (box != nullptr) {
    box->setFocus();
  }
}

void EngineEditorDialog::StartMatchTest() {
  // The draft and address are copied now, so edits made while the page loads don't change what is
  // tested.
  const engines::EngineDraft draft = CurrentDraft();
  const std::string address = matchTest_->Address().toStdString();
  harvest::FetchOptions options = setup_.fetchOptions();
  job_->Start([this, draft, address, options](const std::atomic<bool>* stop) mutable {
    // The job's stop flag goes into the fetch options, so "停止" can interrupt the fetch.
    options.stop = stop;
    auto outcome = std::make_shared<engines::MatchTrialOutcome>(
        engines::RunMatchTrial(address, draft, engines::LivePageFetch(options)));
    // The returned closure is what shows the outcome: a problem goes to ShowProblem, otherwise the
    // page and the per-row results fill the match-test tab.
    return [this, outcome] {
      if (outcome->problem) {
        ShowProblem(*outcome->problem);
        return;
      }
      matchTest_->ShowResults(outcome->page, outcome->results);
      MessageBox::Information(this, QString::fromUtf8(engines::kTestDone));
    };
  });
}

void EngineEditorDialog::StartAutoSetting() {
  const engines::EngineDraft draft = CurrentDraft();
  // The "maxpagecs" rules are read from settings before the job starts, with empty as the default.
  const std::string maxPageRules = store::ReadSetting(*setup_.stores, "maxpagecs", "");
  harvest::FetchOptions options = setup_.fetchOptions();
  job_->Start([this, draft, maxPageRules, options](const std::atomic<bool>* stop) mutable {
    options.stop = stop;
    auto outcome = std::make_shared<engines::AutoSettingOutcome>(
        engines::RunAutoSetting(draft, maxPageRules, engines::LivePageFetch(options)));
    return [this, outcome] {
      if (outcome->problem) {
        ShowProblem(*outcome->problem);
        return;
      }
      // What was typed while the pages came in stays; only what was derived is added.
      engines::EngineDraft now = CurrentDraft();
      outcome->ApplyTo(now);
      // Only templatesDerived is recorded in draft_; the other derived values reach the widgets
      // and come back through CurrentDraft.
      draft_.templatesDerived = now.templatesDerived;
      // The page-count box is overwritten only when the setting found a page count, so a typed
      // count otherwise stays.
      if (outcome->pageCount) {
        boxes_->SetPageCount(QString::fromStdString(now.pageCount));
      }
      templates_->Show(now.templates);
    };
  });
}

// busy_ holds the wait cursor for the whole run. Disabling "测试(&T)" and the automatic-setting
// button means neither can start a second job while one runs.
void EngineEditorDialog::JobRunning(bool running) {
  if (running) {
    busy_.emplace();
  } else {
    busy_.reset();
  }
  stop_->setEnabled(running);
  auto_->setEnabled(!running);
  matchTest_->SetTestEnabled(!running);
}

void EngineEditorDialog::EditAddresses() {
  BatchAddressDialog dialog(boxes_->Addresses(), this);
  dialog.exec();
  // The box takes the dialog's text whatever exec returned.
  boxes_->SetAddresses(dialog.BoxText());
}

void EngineEditorDialog::LogInToSite() {
  // The site is the home address derived from the address box; it may be empty.
  const std::string site = harvest::SiteHomeAddress(boxes_->Addresses().toStdString());
  const std::optional<std::string> cookie =
      setup_.logInToSite ? setup_.logInToSite(site) : std::nullopt;
  if (!cookie) {
    boxes_->OpenCookieBox();
    MessageBox::Information(this, QString::fromUtf8(kPasteCookieHint));
    if (!site.empty() && setup_.openAddress) {
      setup_.openAddress(site);
    }
    return;
  }
  // An empty cookie means the login left none, so the box is left unchanged.
  if (cookie->empty()) {
    return;
  }
  // Whole cookies are kept up to kCookieLimit; when anything is cut, the box holds the shorter
  // text and a notice follows.
  const std::string kept = harvest::WholeCookiesWithin(*cookie, engines::kCookieLimit);
  boxes_->SetCookie(QString::fromStdString(kept));
  if (kept.size() < cookie->size()) {
    MessageBox::Information(this, QString::fromUtf8(kCookieCutNotice));
  }
}

void EngineEditorDialog::RunWizard() {
  WizardDialog wizard(*setup_.stores, setup_.fetchOptions(), this);
  // A cancelled wizard changes nothing.
  if (wizard.exec() != QDialog::Accepted) {
    return;
  }
  // Everything the wizard holds replaces the boxes, empty values included.
  const WizardChoice choice = wizard.Choice();
  engines::EngineDraft draft = CurrentDraft();
  draft.listAddress = choice.pagePattern;
  draft.listTemplate = choice.listTemplate;
  // bm is replaced only when the wizard gave one.
  draft.bm = choice.bm.value_or(draft.bm);
  // Rows are paired by index. With 5 rows and 3 wizard templates, rows 0 to 2 get new text and
  // rows 3 and 4 keep theirs; wizard templates beyond the row count are dropped.
  for (std::size_t row = 0; row < draft.templates.size() && row < choice.fieldTemplates.size();
       ++row) {
    draft.templates[row].text = choice.fieldTemplates[row];
  }
  boxes_->Show(draft);
  templates_->Show(draft.templates);
}

void EngineEditorDialog::CopyTemplates() {
  // The copy dialog receives field-name and text pairs, taken from the list as it stands and not
  // from the saved engine.
  std::vector<engines::FieldTemplateRow> rows;
  for (const engines::FieldTemplate& row : templates_->Rows()) {
    rows.push_back({row.fieldName, row.text});
  }
  TemplateCopyDialog dialog(*setup_.stores, setup_.engineFieldKey,
                            QString::fromStdString(CurrentDraft().name), std::move(rows), this);
  dialog.exec();
}

}  // namespace qorvane::ui
