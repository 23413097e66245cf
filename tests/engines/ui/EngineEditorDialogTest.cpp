// The engine editor on the offscreen platform against the loopback demo site: an engine made
// by hand and opened again, the refusals and where they lead, the match test and the
// automatic setting fetching off the window's thread, the batch address list and the copy
// of the templates into another engine.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/MainWindowFixture.h"
#include "base/ui/MessageBox.h"
#include "engines/authoring/EngineDraft.h"
#include "engines/ui/EngineEditorDialog.h"
#include "store/Cipher.h"
#include "store/Engine.h"
#include "store/InstallConfig.h"
#include "support/DemoServer.h"
#include "support/StoreFixture.h"
#include "support/WideDemoListing.h"
#include "tools/demo/DemoSite.h"

namespace qorvane::ui {
namespace {

using qorvane::test::DemoServer;

constexpr int kWaitMs = 10000;
constexpr int kRegion = 900;        // the demo engines' region
constexpr int kTableEngine = 9001;  // GB2312 pages in tables
constexpr int kShopEngine = 9002;   // GB2312 pages in definition lists
constexpr int kUtf8Engine = 9003;   // UTF-8 cards, start and end text templates
constexpr int kEnginePage = 0;
constexpr int kTemplatePage = 1;
constexpr int kMatchTestPage = 2;

// Each test gets its own store fixture, demo server and dialog; members are destroyed in reverse
// order, so dialog_ goes before the server and the stores its setup points at.
class EngineEditorDialogTest : public ::testing::Test {
 protected:
  // Clearing the last message text first means every LastText check sees only boxes raised by this
  // test.
  void SetUp() override {
    MessageBox::ClearLastText();
    // Runs before any Open, so the engines that OpenStored loads are the ones prepared against
    // this server's port.
    server_.PointEnginesHere(stores());
  }

  store::Stores& stores() { return fixture_.Stores(); }

  // Every callback in the setup writes into a fixture field that the tests read afterwards;
  // assigning dialog_ destroys any dialog an earlier Open made, so a test that opens twice checks
  // only the newest one.
  EngineEditorDialog& Open(engines::EngineDraft draft, bool debugMode = false) {
    EngineEditorSetup setup{
        .stores = &stores(),
        .engineFieldKey = key_,
        .debugMode = debugMode,
        .fetchOptions =
            [] {
              // Ten seconds per fetch, the same bound as kWaitMs, so a fetch that hangs runs into
              // the test's own wait limit.
              harvest::FetchOptions options;
              options.timeoutSeconds = 10;
              return options;
            },
        .openHelp = [this] { ++helpOpened_; },
        .logInToSite =
            [this](const std::string& site) {
              // The site asked for is recorded, and the answer is whatever loginCookie_ holds when
              // btnLogin is clicked.
              loginSites_.push_back(site);
              return loginCookie_;
            },
        .openAddress = [this](const std::string& address) { openedAddresses_.push_back(address); }};
    // No Qt parent is given; dialog_ alone owns the dialog.
    dialog_ = std::make_unique<EngineEditorDialog>(std::move(setup), std::move(draft), nullptr);
    // Shown so that the isVisible and focusWidget checks have a real window to look at.
    dialog_->show();
    return *dialog_;
  }
  EngineEditorDialog& OpenStored(int id, bool debugMode = false) {
    // Dereferences the loaded draft without checking it, so id must name a stored engine.
    return Open(*engines::LoadEngineDraft(stores(), id, key_), debugMode);
  }

  template <typename T>
  T* Child(const char* name) {
    // findChild searches the whole widget tree by object name; a missing widget is reported under
    // its name, but the null pointer is still returned to the caller.
    auto* child = dialog_->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  QLineEdit* Box(const char* name) { return Child<QLineEdit>(name); }
  // A real mouse click is sent, so a disabled button ignores it, as it would for a user.
  void Click(const char* name) { QTest::mouseClick(Child<QPushButton>(name), Qt::LeftButton); }
  QTabWidget* Pages() { return Child<QTabWidget>("PageControl1"); }

  // Chooses a row of the template list and puts the text into it through the memo.
  void SetTemplate(int row, const QString& text) {
    // The template page is shown first and the row chosen before the memo is filled, so the memo
    // edits that row; btnSave then copies the memo into the row, and nothing reaches the list
    // without that save.
    Pages()->setCurrentIndex(kTemplatePage);
    auto* list = Child<QTreeWidget>("lstCom");
    list->setCurrentItem(list->topLevelItem(row));
    Child<QPlainTextEdit>("mmoComTemplate")->setPlainText(text);
    Click("btnSave");
  }
  QString TemplateCell(const char* list, int row) {
    // Column 2 holds the template text in both lstCom and lsvTest; in lsvTest, column 3 holds the
    // test result.
    return Child<QTreeWidget>(list)->topLevelItem(row)->text(2);
  }
  int RowOf(const char* fieldName) {
    // The index into these rows is used both as the tree row and as the index into
    // EngineDraft::templates.
    const auto rows = engines::LoadFieldTemplateRows(stores());
    for (std::size_t row = 0; row < rows.size(); ++row) {
      if (rows[row].fieldName == fieldName) {
        return static_cast<int>(row);
      }
    }
    // An unknown field is reported, and -1 is returned.
    ADD_FAILURE() << fieldName;
    return -1;
  }
  // Waits until the fetch that was started has given its result.
  bool WaitUntilIdle() {
    // The stop button is enabled only while a fetch runs, so this returns at once when no fetch
    // was started at all.
    return QTest::qWaitFor([this] { return !Child<QPushButton>("btnStop")->isEnabled(); }, kWaitMs);
  }
  std::int64_t EngineCount() {
    return stores().OpenQuery(store::StoreId::Engine, "select count(*) from engine").Int(0);
  }
  demo::ExpectedRecord FirstRecordOf(int engineId) {
    // Returns the first record for the engine in the order the demo listing gives; a default
    // record comes back, with a failure, when there is none.
    for (const demo::ExpectedRecord& record : demo::ExpectedDemoRecords(server_.Port())) {
      if (record.engineId == engineId) {
        return record;
      }
    }
    ADD_FAILURE() << engineId;
    return {};
  }

  std::string Site(const std::string& path) const {
    // Test 299 undoes this join by taking off the root's length to get the bare path.
    return demo::DemoSiteRoot(server_.Port()) + path;
  }

  qorvane::test::StoreFixture fixture_;
  DemoServer server_;
  // The default install's key serves both loading drafts and deciphering stored fields, so what
  // the editor writes can be read back here.
  std::string key_ = store::InstallConfig{}.engineFieldKey;
  std::unique_ptr<EngineEditorDialog> dialog_;
  int helpOpened_ = 0;
  // What "网站登录" gets: a login's cookie text, or nullopt for a program without a browser.
  std::optional<std::string> loginCookie_;
  std::vector<std::string> loginSites_;
  std::vector<std::string> openedAddresses_;
};

TEST_F(EngineEditorDialogTest, AnEngineMadeByHandIsSavedAndOpensAgainAsTyped) {
  // false opens a category engine; test 258 shows true opening a keyword engine.
  Open(engines::NewEngineDraft(stores(), false, kRegion, engines::kNoCategory));
  EXPECT_EQ(dialog_->windowTitle(), "引擎管理");
  EXPECT_TRUE(Child<QRadioButton>("RadioButton1")->isChecked());
  EXPECT_TRUE(Child<QRadioButton>("RadioButton2")->isEnabled());
  EXPECT_FALSE(Box("edtCookie")->isVisible());
  EXPECT_TRUE(Child<QPushButton>("btnCopy")->isHidden());
  EXPECT_TRUE(Child<QPushButton>("btnClearAll")->isHidden());
  EXPECT_TRUE(Child<QPushButton>("btnWizard")->isEnabled());
  EXPECT_TRUE(Child<QPushButton>("btnLogin")->isEnabled());

  Box("edtName")->setText(QStringLiteral("手工引擎"));
  // The spaces around the address are trimmed when the engine is saved, as the stored tableurl
  // shows.
  Box("edtStartUrl")->setText(QStringLiteral(" http://a.example/list_(PAGENUM).htm "));
  Box("edtXXURL")->setText(QString::fromUtf8(R"x(href="(/co/\d+\.htm)")x"));
  Box("edtPagecount")->setText(QStringLiteral("20"));
  Box("edtStart")->setText(QStringLiteral("1"));
  // Index 1 is saved as bm 1 and is shown as "UTF-8" when the engine is opened again.
  Child<QComboBox>("cblBM")->setCurrentIndex(1);
  Child<QCheckBox>("chkReferer")->setChecked(true);
  const int name = RowOf("ComName");
  const int tel = RowOf("ComTel");
  SetTemplate(name, QStringLiteral("<h1>(.*?)</h1>"));
  SetTemplate(tel, QStringLiteral("电话：(\\S+)<"));
  // The list shows a saved template at once, before the dialog is confirmed.
  EXPECT_EQ(TemplateCell("lstCom", tel), "电话：(\\S+)<");
  Click("btnOk");
  ASSERT_EQ(dialog_->result(), QDialog::Accepted);
  EXPECT_FALSE(dialog_->KeywordEngine());

  const int id = dialog_->EngineId();
  // One row, read by column position in the order of this select.
  store::Query row =
      stores().OpenQuery(store::StoreId::Engine,
                         "select name, tableurl, pagecount, bm, refererbz, dq, ComName, "
                         "ComTel, zt from engine where id=" +
                             std::to_string(id));
  EXPECT_EQ(row.Text(0), "手工引擎");
  EXPECT_EQ(row.Text(1), "http://a.example/list_(PAGENUM).htm");
  EXPECT_EQ(row.Int(2), 20);
  EXPECT_EQ(row.Int(3), 1);
  EXPECT_EQ(row.Int(4), 1);
  EXPECT_EQ(row.Int(5), kRegion);
  EXPECT_NE(row.Text(6), "<h1>(.*?)</h1>");  // the company name is stored enciphered
  EXPECT_EQ(store::DecipherField(row.Text(6), key_), "<h1>(.*?)</h1>");
  // The telephone template, unlike the company name, is stored exactly as typed.
  EXPECT_EQ(row.Text(7), "电话：(\\S+)<");
  EXPECT_EQ(row.Int(8), 0);

  // Opening the stored engine replaces the dialog that saved it.
  OpenStored(id);
  EXPECT_EQ(Box("edtName")->text(), "手工引擎");
  EXPECT_EQ(Child<QComboBox>("cblBM")->currentText(), "UTF-8");
  EXPECT_TRUE(Child<QCheckBox>("chkReferer")->isChecked());
  EXPECT_EQ(TemplateCell("lstCom", name), "<h1>(.*?)</h1>");
  // An engine being edited keeps its kind.
  EXPECT_TRUE(Child<QRadioButton>("RadioButton1")->isChecked());
  EXPECT_FALSE(Child<QRadioButton>("RadioButton2")->isEnabled());
}

TEST_F(EngineEditorDialogTest, TheAutomaticEncodingIsSavedAsTwoAndShownAgain) {
  OpenStored(kUtf8Engine);
  auto* encoding = Child<QComboBox>("cblBM");
  // The third entry, index 2, is the automatic choice, which is stored as kEncodingAuto.
  ASSERT_EQ(encoding->count(), 3);
  EXPECT_EQ(encoding->itemText(2), "自动");
  encoding->setCurrentIndex(2);
  Click("btnOk");
  ASSERT_EQ(dialog_->result(), QDialog::Accepted);
  EXPECT_EQ(stores()
                .OpenQuery(store::StoreId::Engine,
                           "select bm from engine where id=" + std::to_string(kUtf8Engine))
                .Int(0),
            store::kEncodingAuto);
  OpenStored(kUtf8Engine);
  EXPECT_EQ(Child<QComboBox>("cblBM")->currentText(), "自动");
}

TEST_F(EngineEditorDialogTest, ARefusalNamesTheBoxToPutRightAndKeepsTheDialogOpen) {
  // Each case gets past every earlier check and fails on exactly one box; that box must then hold
  // the focus.
  const struct {
    bool keywordOnEntry;
    const char* name;
    const char* address;
    const char* start;
    const char* count;
    const char* message;
    const char* box;
  } cases[] = {
      {false, " ", "http://a.example/", "0", "5", "引擎名称不能为空", "edtName"},
      {false, "引擎", "  ", "0", "5", "企业列表模板不能为空", "edtStartUrl"},
      {false, "引擎", "http://a.example/", "0", "0", "起始页面必须小于最大页面", "edtStart"},
      // Opened as a keyword engine and made a category engine: no page count given.
      {true, "引擎", "http://a.example/", "", "", "页面数量不能为空", "edtPagecount"},
  };
  // The count taken before the cases shows, at the end, that no refused save wrote a row.
  const std::int64_t engines = EngineCount();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    Open(engines::NewEngineDraft(stores(), c.keywordOnEntry, kRegion, engines::kNoCategory));
    // Every case ends up as a category engine, even the one that was opened as a keyword engine.
    Child<QRadioButton>("RadioButton1")->click();
    Box("edtName")->setText(QString::fromUtf8(c.name));
    Box("edtStartUrl")->setText(QString::fromUtf8(c.address));
    Box("edtStart")->setText(QString::fromUtf8(c.start));
    Box("edtPagecount")->setText(QString::fromUtf8(c.count));
    // Leaving the template page showing checks that a refusal brings the user back to the engine
    // page.
    Pages()->setCurrentIndex(kTemplatePage);
    // The answer is set before the click, so the modal message box returns at once instead of
    // waiting for a user.
    MessageBox::setNextAnswer(MessageBox::Answer::Ok);
    Click("btnOk");
    EXPECT_EQ(MessageBox::LastText(), QString::fromUtf8(c.message));
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_EQ(Pages()->currentIndex(), kEnginePage);
    EXPECT_EQ(dialog_->focusWidget(), Box(c.box));
  }
  // Four refusals and no new engine row.
  EXPECT_EQ(EngineCount(), engines);
}

TEST_F(EngineEditorDialogTest, AKeywordEngineShowsItsPageParameterInPlaceOfThePageCount) {
  Open(engines::NewEngineDraft(stores(), true, kRegion, engines::kNoCategory));
  EXPECT_TRUE(Child<QRadioButton>("RadioButton2")->isChecked());
  // Switching kind swaps the page parameter box and the page count box, in both directions.
  EXPECT_TRUE(Box("edtPageCS")->isVisible());
  EXPECT_FALSE(Box("edtPagecount")->isVisible());
  Child<QRadioButton>("RadioButton1")->click();
  EXPECT_FALSE(Box("edtPageCS")->isVisible());
  EXPECT_TRUE(Box("edtPagecount")->isVisible());
}

TEST_F(EngineEditorDialogTest, TheMatchTestShowsEveryResultAndTheChosenRowsMatchesOnThePage) {
  const demo::ExpectedRecord expected = FirstRecordOf(kShopEngine);
  OpenStored(kShopEngine);
  Pages()->setCurrentIndex(kMatchTestPage);
  // Before any test runs, the match test list shows the same templates as the template page.
  EXPECT_EQ(TemplateCell("lsvTest", RowOf("ComLxr")), TemplateCell("lstCom", RowOf("ComLxr")));

  MessageBox::setNextAnswer(MessageBox::Answer::Ok);
  Click("btnTest");
  // The empty address is refused before any fetch starts, so the wait returns at once.
  EXPECT_TRUE(WaitUntilIdle());
  EXPECT_EQ(MessageBox::LastText(), "网址不能为空!");
  EXPECT_EQ(dialog_->focusWidget(), Box("edtTestUrl"));

  // notefrom is the address of a company page of the demo site.
  Box("edtTestUrl")->setText(QString::fromStdString(expected.company.notefrom));
  // Cleared so that the wait below can only be ended by the message of this second test.
  MessageBox::ClearLastText();
  MessageBox::setNextAnswer(MessageBox::Answer::Ok);
  Click("btnTest");
  ASSERT_TRUE(QTest::qWaitFor([] { return MessageBox::LastText() == "测试完成"; }, kWaitMs));
  auto* results = Child<QTreeWidget>("lsvTest");
  const int name = RowOf("ComName");
  // Column 3 of each row holds what that row's template found on the fetched page.
  EXPECT_EQ(results->topLevelItem(name)->text(3), QString::fromStdString(expected.company.name));
  EXPECT_EQ(results->topLevelItem(RowOf("ComLxr"))->text(3),
            QString::fromStdString(expected.company.lxr));

  // Choosing a row shows its result in the result memo and marks its matches in the page memo.
  results->setCurrentItem(results->topLevelItem(name));
  EXPECT_EQ(Child<QPlainTextEdit>("mmoTestResult")->toPlainText(),
            QString::fromStdString(expected.company.name));
  auto* page = Child<QPlainTextEdit>("mmoPage");
  EXPECT_TRUE(page->toPlainText().contains(QString::fromStdString(expected.company.name)));
  EXPECT_FALSE(page->extraSelections().isEmpty());
}

TEST_F(EngineEditorDialogTest, StoppingAFetchDropsItsResult) {
  const demo::ExpectedRecord expected = FirstRecordOf(kTableEngine);
  const std::string path =
      expected.company.notefrom.substr(demo::DemoSiteRoot(server_.Port()).size());
  // The server holds back the answer for this path until Release, so the fetch stays in flight.
  server_.Hold(path);
  OpenStored(kTableEngine);
  Pages()->setCurrentIndex(kMatchTestPage);
  Box("edtTestUrl")->setText(QString::fromStdString(expected.company.notefrom));
  Click("btnTest");
  // Waiting for the request to reach the server makes sure the fetch is really running before the
  // buttons are checked.
  ASSERT_TRUE(QTest::qWaitFor([&] { return server_.Requested(path); }, kWaitMs));
  EXPECT_TRUE(Child<QPushButton>("btnStop")->isEnabled());
  EXPECT_FALSE(Child<QPushButton>("btnTest")->isEnabled());
  EXPECT_FALSE(Child<QPushButton>("btnAuto")->isEnabled());

  // Stopping gives the buttons back at once; it does not wait for the held answer.
  Click("btnStop");
  EXPECT_FALSE(Child<QPushButton>("btnStop")->isEnabled());
  EXPECT_TRUE(Child<QPushButton>("btnTest")->isEnabled());

  // Cancelling the dialog stops a fetch as well.
  Click("btnTest");
  // Two requests for the path mean that the second fetch is now in flight.
  ASSERT_TRUE(QTest::qWaitFor([&] { return server_.RequestsFor(path) == 2; }, kWaitMs));
  Click("btnCancel");
  EXPECT_EQ(dialog_->result(), QDialog::Rejected);
  EXPECT_FALSE(Child<QPushButton>("btnStop")->isEnabled());

  // Both held answers are sent now; the 200 ms give any late result time to show up, and none must
  // appear.
  server_.Release();
  QTest::qWait(200);
  EXPECT_EQ(MessageBox::LastText(), "");
  EXPECT_EQ(Child<QTreeWidget>("lsvTest")->topLevelItem(RowOf("ComName"))->text(3), "");
}

TEST_F(EngineEditorDialogTest, TheAutomaticSettingFillsOnlyBlankTemplatesAndAnEmptyPageCount) {
  OpenStored(kUtf8Engine);
  const int tel = RowOf("ComTel");
  const int fax = RowOf("ComFax");
  const QString faxTemplate = TemplateCell("lstCom", fax);
  // Only this template is made blank; the fax template keeps its text, which is checked later.
  SetTemplate(tel, QString());
  Box("edtPagecount")->clear();
  // A category page that gives nothing changes nothing.
  Click("btnAuto");
  ASSERT_TRUE(WaitUntilIdle());
  EXPECT_EQ(Box("edtPagecount")->text(), "");
  EXPECT_EQ(TemplateCell("lstCom", tel), "");

  // With a list page that has content, the automatic setting has something to derive from.
  Box("edtIndex")->setText(QString::fromStdString(Site("/u8/list_1.htm")));
  Click("btnAuto");
  ASSERT_TRUE(WaitUntilIdle());
  // The page count comes from the demo listing, which the site spreads over three pages.
  EXPECT_EQ(Box("edtPagecount")->text(), "3");
  EXPECT_FALSE(TemplateCell("lstCom", tel).isEmpty());
  EXPECT_NE(TemplateCell("lstCom", tel), TemplateCell("lstCom", fax));
  EXPECT_EQ(TemplateCell("lstCom", fax), faxTemplate);
  // A blank template stays blank when the page yields nothing for it.
  EXPECT_TRUE(TemplateCell("lstCom", RowOf("cs8")).isEmpty());

  // The derived template finds the telephone number of a company page of the site.
  const demo::ExpectedRecord expected = FirstRecordOf(kUtf8Engine);
  Pages()->setCurrentIndex(kMatchTestPage);
  Box("edtTestUrl")->setText(QString::fromStdString(expected.company.notefrom));
  MessageBox::setNextAnswer(MessageBox::Answer::Ok);
  Click("btnTest");
  ASSERT_TRUE(QTest::qWaitFor([] { return MessageBox::LastText() == "测试完成"; }, kWaitMs));
  EXPECT_EQ(Child<QTreeWidget>("lsvTest")->topLevelItem(tel)->text(3),
            QString::fromStdString(expected.company.tel));

  // Without a list template nothing is fetched.
  Box("edtXXURL")->clear();
  // The request count taken now shows that the refused run never contacted the server.
  const std::size_t requests = server_.RequestCount();
  MessageBox::setNextAnswer(MessageBox::Answer::Ok);
  Click("btnAuto");
  // LastText still holds the completion message of the test above, so any other text means the
  // refusal has arrived.
  ASSERT_TRUE(QTest::qWaitFor([] { return MessageBox::LastText() != "测试完成"; }, kWaitMs));
  EXPECT_EQ(MessageBox::LastText(), "企业页面不能为空，请重新输入");
  EXPECT_EQ(dialog_->focusWidget(), Box("edtXXURL"));
  EXPECT_EQ(server_.RequestCount(), requests);
}

TEST_F(EngineEditorDialogTest, TheBatchListTakesTheAddressesAndGivesThemBackJoined) {
  Open(engines::NewEngineDraft(stores(), false, kRegion, engines::kNoCategory));
  // The caret separates addresses in this box; the batch list gets them one per row.
  Box("edtStartUrl")->setText(QStringLiteral("http://a.example/1^http://a.example/2"));
  QStringList seen;
  // The handler runs on the next modal dialog, which here is the batch list opened by sbBatch.
  test::OnNextDialog([&seen](QDialog& batch) {
    auto* list = batch.findChild<QListWidget*>(QStringLiteral("lstUrl"));
    for (int i = 0; i < list->count(); ++i) {
      seen.append(list->item(i)->text());
    }
    batch.findChild<QLineEdit*>(QStringLiteral("edtUrl"))
        ->setText(QStringLiteral("http://b.example/3"));
    QTest::mouseClick(batch.findChild<QPushButton*>(QStringLiteral("btnAdd")), Qt::LeftButton);
    batch.reject();  // however it is closed, the list is taken
  });
  auto* batchButton = Child<QToolButton>("sbBatch");
  EXPECT_EQ(batchButton->toolTip(), "批量设置");
  batchButton->click();
  EXPECT_EQ(seen, (QStringList{"http://a.example/1", "http://a.example/2"}));
  // The address added in the list is joined onto the two that were there, with the same caret.
  EXPECT_EQ(Box("edtStartUrl")->text(), "http://a.example/1^http://a.example/2^http://b.example/3");
}

TEST_F(EngineEditorDialogTest, TheWizardsResultReplacesTheAddressTheListTemplateAndEveryRow) {
  const qorvane::test::WideDemoListing site;
  Open(engines::NewEngineDraft(stores(), false, kRegion, engines::kNoCategory));
  Box("edtName")->setText(QStringLiteral("向导引擎"));
  Box("edtStartUrl")->setText(QStringLiteral("http://old.example/(PAGENUM)"));
  Child<QComboBox>("cblBM")->setCurrentIndex(1);
  const int lxr = RowOf("ComLxr");
  SetTemplate(lxr, QStringLiteral("typed by hand"));
  // The wizard loads the list page and is closed once its browse button is enabled again, which
  // means the load has finished.
  test::OnNextDialog([&site](QDialog& wizard) {
    wizard.findChild<QLineEdit*>(QStringLiteral("edtUrl"))
        ->setText(QString::fromStdString(site.ListPageUrl(1)));
    auto* browse = wizard.findChild<QPushButton*>(QStringLiteral("btnBrowser"));
    QTest::mouseClick(browse, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([browse] { return browse->isEnabled(); }, kWaitMs));
    QTest::mouseClick(wizard.findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
  });
  Click("btnWizard");
  // The wizard replaces the start address and the list template, but the engine name typed by hand
  // stays.
  EXPECT_EQ(Box("edtStartUrl")->text().toStdString(), site.Url("/list_(PAGENUM).htm"));
  EXPECT_EQ(Box("edtXXURL")->text(), R"(/com/(\d+).htm)");
  EXPECT_EQ(Box("edtName")->text(), "向导引擎");
  // The site writes CP936, but other pages of a site need not: the engine reads each page by
  // what it says.
  EXPECT_EQ(Child<QComboBox>("cblBM")->currentText(), "自动");
  // The telephone row takes the template the wizard derived from the wide listing.
  EXPECT_EQ(TemplateCell("lstCom", RowOf("ComTel")), R"(电话：</span>(\S+)</li)");
  // Every row takes the wizard's entry, an empty one or not.
  EXPECT_NE(TemplateCell("lstCom", lxr), "typed by hand");
}

TEST_F(EngineEditorDialogTest, TheMemoTakesTheSplitMarkAndClearingEmptiesEveryTemplate) {
  // Debug mode makes the clear-all and template-copy buttons available; they are hidden in a
  // normal session, as test 151 shows.
  OpenStored(kUtf8Engine, true);
  const int lxr = RowOf("ComLxr");
  SetTemplate(lxr, QStringLiteral("联系人：old</li>"));
  auto* memo = Child<QPlainTextEdit>("mmoComTemplate");
  QTextCursor cursor = memo->textCursor();
  // "联系人：" is four characters long, so the selection from 4 to 7 covers exactly "old".
  cursor.setPosition(4);
  cursor.setPosition(7, QTextCursor::KeepAnchor);  // "old" is replaced
  memo->setTextCursor(cursor);
  // btnSP puts the split mark in place of the selection and also copies the mark to the clipboard.
  Click("btnSP");
  EXPECT_EQ(memo->toPlainText(), "联系人：(:SP:)</li>");
  EXPECT_EQ(QApplication::clipboard()->text(), "(:SP:)");
  EXPECT_EQ(TemplateCell("lstCom", lxr), "联系人：old</li>");  // until it is saved
  Click("btnSave");
  EXPECT_EQ(TemplateCell("lstCom", lxr), "联系人：(:SP:)</li>");

  // Clearing empties every row of the list and the memo as well.
  Click("btnClearAll");
  auto* list = Child<QTreeWidget>("lstCom");
  for (int row = 0; row < list->topLevelItemCount(); ++row) {
    EXPECT_EQ(list->topLevelItem(row)->text(2), "") << row;
  }
  EXPECT_EQ(memo->toPlainText(), "");
}

TEST_F(EngineEditorDialogTest, HelpAsksTheProgramToOpenItsHelpPage) {
  Open(engines::NewEngineDraft(stores(), false, kRegion, engines::kNoCategory));
  Click("btnHelp");
  EXPECT_EQ(helpOpened_, 1);
}

TEST_F(EngineEditorDialogTest, TheTemplateCopyWritesTheEditorsTemplatesIntoTheCheckedEngines) {
  // In debug mode the copy button is shown, unlike in test 151.
  OpenStored(kUtf8Engine, true);
  ASSERT_FALSE(Child<QPushButton>("btnCopy")->isHidden());
  const int tel = RowOf("ComTel");
  // The new telephone template is saved into the editor's list only; the copy must carry it to the
  // other engine.
  SetTemplate(tel, QStringLiteral("新电话：(\\S+)<"));

  QString keyword;
  QStringList entries;
  QStringList said;
  test::OnNextDialog([&](QDialog& copy) {
    EXPECT_EQ(copy.windowTitle(), "复制");
    const auto button = [&copy](const char* name) {
      QTest::mouseClick(copy.findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
    };
    auto* key = copy.findChild<QLineEdit*>(QStringLiteral("edtKey"));
    // The search box starts out filled with the name of the engine being edited.
    keyword = key->text();
    MessageBox::setNextAnswer(MessageBox::Answer::Ok);
    // OK before any query is refused; the text it raised is collected in said.
    button("btnOk");
    said.append(MessageBox::LastText());

    key->setText(QStringLiteral("演示企业名录·商"));
    // Querying by this keyword lists only the shop engine, shown as "id,name".
    button("btnQuery");
    auto* list = copy.findChild<QListWidget*>(QStringLiteral("lstEngines"));
    for (int i = 0; i < list->count(); ++i) {
      entries.append(list->item(i)->text());
    }
    button("btnSelectAll");
    MessageBox::setNextAnswer(MessageBox::Answer::Ok);
    // OK after a query writes the templates and reports completion, and the dialog stays open
    // until it is cancelled.
    button("btnOk");
    said.append(MessageBox::LastText());
    EXPECT_TRUE(copy.isVisible());
    button("btnCancel");
  });
  Click("btnCopy");
  EXPECT_EQ(keyword, "演示企业名录·黄页(UTF-8)");
  EXPECT_EQ(said, (QStringList{"请先查询", "完成"}));
  EXPECT_EQ(entries, QStringList{"9002,演示企业名录·商铺库"});

  // 9002 is kShopEngine, the only engine that the query listed and that was checked.
  const std::optional<engines::EngineDraft> copied = engines::LoadEngineDraft(stores(), 9002, key_);
  const std::optional<engines::EngineDraft> source =
      engines::LoadEngineDraft(stores(), kUtf8Engine, key_);
  ASSERT_TRUE(copied && source);
  // The tree row of a field is also its index in the draft's templates.
  EXPECT_EQ(copied->templates[static_cast<std::size_t>(tel)].text, "新电话：(\\S+)<");
  // Templates the editor left unchanged are copied as well, so the first template is now the same
  // in both engines.
  EXPECT_EQ(copied->templates.front().text, source->templates.front().text);
  // The editor's own engine is not written before its dialog is confirmed.
  EXPECT_NE(source->templates[static_cast<std::size_t>(tel)].text, "新电话：(\\S+)<");
}

TEST_F(EngineEditorDialogTest, ALoginToTheSiteFillsTheCookieBoxWithWholeCookies) {
  const struct {
    const char* why;
    std::string captured;
    std::string kept;
    QString said;
  } cases[] = {
      {"a cookie that fits", "sid=s3cr3t; lang=zh", "sid=s3cr3t; lang=zh", ""},
      {"nothing captured leaves the box as it was", "", "", ""},
      {"longer than the box: whole pairs only",
       "sid=" + std::string(200, 'a') + "; t=" + std::string(60, 'b'),
       "sid=" + std::string(200, 'a'),
       "网站设置的Cookie超过了250字节，只保留了前面能完整放下的几项。"},
  };
  for (const auto& c : cases) {
    MessageBox::ClearLastText();
    loginSites_.clear();
    // The cookie that the login callback hands back for this case.
    loginCookie_ = c.captured;
    engines::EngineDraft draft =
        engines::NewEngineDraft(stores(), false, kRegion, engines::kNoCategory);
    draft.listAddress = "http://127.0.0.1:8080/co/list_(PAGENUM).htm";
    Open(std::move(draft));
    // Only the over-long case raises a message box, so only that case gets an answer ready for it.
    if (!c.said.isEmpty()) {
      MessageBox::setNextAnswer(MessageBox::Answer::Ok);
    }
    Click("btnLogin");
    EXPECT_EQ(loginSites_, std::vector<std::string>{"http://127.0.0.1:8080/"}) << c.why;
    EXPECT_EQ(Box("edtCookie")->text().toStdString(), c.kept) << c.why;
    // The cookie box appears only when a cookie was kept.
    EXPECT_EQ(Box("edtCookie")->isVisible(), !c.kept.empty()) << c.why;
    EXPECT_EQ(MessageBox::LastText(), c.said) << c.why;
  }
}

TEST_F(EngineEditorDialogTest, WithoutABrowserOfItsOwnTheSiteOpensOnTheDesktopForACookieToPaste) {
  // nullopt is what the login callback returns when the program has no browser of its own.
  loginCookie_ = std::nullopt;
  engines::EngineDraft draft =
      engines::NewEngineDraft(stores(), false, kRegion, engines::kNoCategory);
  draft.listAddress = "https://shop.example.com/list_(PAGENUM).htm";
  Open(std::move(draft));
  MessageBox::setNextAnswer(MessageBox::Answer::Ok);
  Click("btnLogin");
  EXPECT_TRUE(MessageBox::LastText().contains(QStringLiteral("粘贴")));
  // Without a browser, the site root is handed to openAddress, and the box is shown empty so that
  // a cookie can be pasted into it.
  EXPECT_EQ(openedAddresses_, std::vector<std::string>{"https://shop.example.com/"});
  EXPECT_TRUE(Box("edtCookie")->isVisible());
  EXPECT_TRUE(Box("edtCookie")->text().isEmpty());
}

}  // namespace
}  // namespace qorvane::ui
