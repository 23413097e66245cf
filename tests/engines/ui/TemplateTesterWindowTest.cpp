// The template tester window on the offscreen platform: typed texts, pages from a server on
// the loopback interface fetched off the window's thread, the highlighted matches, and a
// window that outlives its closing.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <atomic>
#include <chrono>

#include "base/Cp936.h"
#include "base/ui/MessageBox.h"
#include "engines/ui/DocumentPositions.h"
#include "engines/ui/TemplateTesterWindow.h"
#include "support/HttpServer.h"

namespace qorvane::ui {
namespace {

using namespace std::chrono_literals;
using test::HttpServer;

// The longest wait for any fetch result, matching the 10-second fetch timeout that the options
// give.
constexpr int kWaitMs = 10000;

class TemplateTesterWindowTest : public ::testing::Test {
 protected:
  // The GBK route sends CP936 bytes with a CR LF, the UTF-8 route sends plain UTF-8, and the slow
  // route sends its headers and then waits five seconds before the body, which keeps a fetch in
  // flight long enough to stop.
  TemplateTesterWindowTest() {
    server_.Route("/gbk/page.htm", [](const auto&) {
      return HttpServer::Response(200, text::Utf8ToCp936("公司\r\n电话：12345<br>电话：678<br>"));
    });
    server_.Route("/utf8/page.htm",
                  [](const auto&) { return HttpServer::Response(200, "电话：90<br>"); });
    server_.RouteStream("/slow.htm", [](const auto&, HttpServer::Connection& c) {
      c.Send("HTTP/1.1 200 OK\r\nContent-Length: 20\r\nConnection: close\r\n\r\n");
      c.Pause(5s);
      c.Send("电话：55<br>");
    });
  }

  void SetUp() override {
    MessageBox::ClearLastText();
    // The window is shown and the test waits until it is exposed, so clicks and visibility checks
    // apply to a real window.
    window_.ShowTester();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  }

  template <typename T>
  T* Child(const char* name) {
    auto* child = window_.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  QPlainTextEdit* Memo(const char* name) { return Child<QPlainTextEdit>(name); }
  void Click(const char* name) { QTest::mouseClick(Child<QPushButton>(name), Qt::LeftButton); }

  // In character mode the result is read right after the click, so a typed test gives its result
  // without waiting.
  QString Test(const QString& text, const QString& templateText) {
    Memo("mmoSouce")->setPlainText(text);
    Memo("mmoMB")->setPlainText(templateText);
    Click("btnTest");
    return Memo("mmoResult")->toPlainText();
  }

  // Starts a page test and waits for its result.
  QString TestPage(const std::string& path, const QString& templateText) {
    Child<QRadioButton>("optPage")->click();
    Child<QLineEdit>("edtUrl")->setText(QString::fromStdString(server_.Url(path)));
    Memo("mmoMB")->setPlainText(templateText);
    // Cleared first, because a fetch always writes something, even "匹配失败", and so the wait ends
    // only on this fetch's result.
    Memo("mmoResult")->clear();
    Click("btnTest");
    EXPECT_TRUE(
        QTest::qWaitFor([this] { return !Memo("mmoResult")->toPlainText().isEmpty(); }, kWaitMs));
    return Memo("mmoResult")->toPlainText();
  }

  // Every highlighted stretch of the text memo as "start-end".
  QStringList Highlights() {
    QStringList spans;
    // Only the text memo's extra selections are listed, in the order the window set them.
    for (const QTextEdit::ExtraSelection& s : Memo("mmoSouce")->extraSelections()) {
      spans.append(
          QStringLiteral("%1-%2").arg(s.cursor.selectionStart()).arg(s.cursor.selectionEnd()));
    }
    return spans;
  }

  HttpServer server_;
  // Counts calls of the fetch options callback: once for each page fetch, and never for refused
  // input.
  std::atomic<int> optionsAsked_{0};
  // Declared after server_ and optionsAsked_, so the window is built after them and destroyed
  // before them.
  TemplateTesterWindow window_{[this] {
                                 ++optionsAsked_;
                                 harvest::FetchOptions options;
                                 options.timeoutSeconds = 10;
                                 return options;
                               },
                               nullptr};
};

TEST_F(TemplateTesterWindowTest, StartsInCharacterModeOnTopWithTheLibraryFetch) {
  EXPECT_EQ(window_.windowTitle(), "采集模板匹配测试");
  EXPECT_TRUE(window_.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(Child<QRadioButton>("optChar")->isChecked());
  EXPECT_TRUE(Child<QRadioButton>("RadioButton1")->isChecked());
  // The default fetch is RadioButton1, with UTF-8 off.
  EXPECT_FALSE(Child<QCheckBox>("CheckBox1")->isChecked());
}

TEST_F(TemplateTesterWindowTest, ShowsTheTestersResultForATypedText) {
  const struct {
    const char* text;
    const char* templateText;
    const char* result;
  } cases[] = {
      {"电话：12345<br>", R"(电话：(\d+)<br>)", "12345"},
      {"电话：12345<br>\n电话：678<br>", R"(电话：(\d+)<br>)", "12345^678"},
      {"B7", R"(A(\d+)||B(\d+))", "7"},
      {"A1 B7", R"(A(\d+)||B(\d+))", "1"},
      {"ab", "a", "匹配失败"},
      {"a a a", "a", "^^"},
      {"a\nb", "a#10(b)", "b"},
      {"abc", "a(", "匹配失败"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Test(QString::fromUtf8(c.text), QString::fromUtf8(c.templateText)).toStdString(),
              c.result)
        << c.templateText;
  }
  EXPECT_EQ(MessageBox::LastText(), "");
}

TEST_F(TemplateTesterWindowTest, EmptyInputIsRefusedAndNothingElseHappens) {
  Memo("mmoResult")->setPlainText(QStringLiteral("earlier"));
  const struct {
    bool pageMode;
    const char* text;
    const char* templateText;
    const char* message;
  } cases[] = {
      {false, " \n ", "(x)", "输入字符不能为空"},
      {false, " \n ", " ", "输入字符不能为空"},
      {false, "x", "\n\t", "采集模板不能为空"},
      {true, "", " ", "采集模板不能为空"},
  };
  for (const auto& c : cases) {
    Child<QRadioButton>(c.pageMode ? "optPage" : "optChar")->click();
    MessageBox::setNextAnswer(MessageBox::Answer::Ok);
    EXPECT_EQ(Test(QString::fromUtf8(c.text), QString::fromUtf8(c.templateText)), "earlier");
    EXPECT_EQ(MessageBox::LastText().toStdString(), c.message);
  }
  // Refused input never fetches anything and never asks for fetch options.
  EXPECT_TRUE(server_.Requests().empty());
  EXPECT_EQ(optionsAsked_, 0);
}

TEST_F(TemplateTesterWindowTest, HighlightsEveryMatchAndListsItsGroup) {
  // Positions count characters as the memo holds them.
  EXPECT_EQ(Test(QStringLiteral("甲 A= B=7 B=89"), QStringLiteral(R"(A=(\d+)||B=(\d+)||C)")),
            "7^89");
  EXPECT_EQ(Highlights(), QStringList({"5-8", "9-13", "7-8", "11-13"}));
  EXPECT_EQ(Child<QLabel>("lblWinner")->text(), "第2个模板得到结果");

  auto* matches = Child<QTreeWidget>("lsvMatches");
  ASSERT_EQ(matches->topLevelItemCount(), 2);  // the third alternative is never tried
  // Alternatives that match nothing are still listed, with a count of zero.
  EXPECT_EQ(matches->topLevelItem(0)->text(0), R"(模板1：A=(\d+)（0处匹配）)");
  const QTreeWidgetItem* winner = matches->topLevelItem(1);
  EXPECT_TRUE(winner->isExpanded());
  ASSERT_EQ(winner->childCount(), 2);
  EXPECT_EQ(winner->child(1)->text(0), "B=89");
  EXPECT_EQ(winner->child(1)->text(1), "9-13");
  EXPECT_EQ(winner->child(1)->text(2), "89");
  EXPECT_EQ(winner->child(1)->text(3), "11-13");

  // Choosing a match selects it in the text.
  matches->setCurrentItem(winner->child(1));
  EXPECT_EQ(Memo("mmoSouce")->textCursor().selectedText(), "B=89");

  // When no alternative gives a result, nothing is highlighted.
  EXPECT_EQ(Test(QStringLiteral("abc"), QStringLiteral("a(||x")), "匹配失败");
  EXPECT_EQ(Child<QLabel>("lblWinner")->text(), "没有一个模板得到结果");
  EXPECT_EQ(matches->topLevelItem(0)->text(0), "模板1：a(（无法编译）");
  EXPECT_TRUE(Highlights().isEmpty());
}

TEST_F(TemplateTesterWindowTest, APageIsFetchedOffTheWindowsThreadIntoTheTextMemo) {
  const struct {
    const char* path;
    bool socket;
    bool utf8;
    const char* result;
  } cases[] = {
      {"/gbk/page.htm", false, false, "12345^678"},
      {"/gbk/page.htm", true, false, "12345^678"},
      {"/utf8/page.htm", false, true, "90"},
      {"/utf8/page.htm", true, true, "90"},
  };
  for (const auto& c : cases) {
    // RadioButton2 is the socket fetch, the one that sends a Referer header, as the check below
    // shows.
    Child<QRadioButton>(c.socket ? "RadioButton2" : "RadioButton1")->click();
    Child<QCheckBox>("CheckBox1")->setChecked(c.utf8);
    EXPECT_EQ(TestPage(c.path, QStringLiteral(R"(电话：(\d+)<br>)")).toStdString(), c.result)
        << c.path;
    // After each fetch the busy cursor is gone and the test button is usable again.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(Child<QPushButton>("btnTest")->isEnabled());
    EXPECT_EQ(server_.LastRequest(c.path).Header("Referer").has_value(), c.socket) << c.path;
  }
  // Four fetches, and the options were asked for four times.
  EXPECT_EQ(optionsAsked_, 4);
  // The page's CR LF is one line break in the memo; the highlights still fall on the matches.
  Child<QCheckBox>("CheckBox1")->setChecked(false);
  // "公司" and its CR LF take positions 0 to 2, so the first "电话：12345<br>" runs from 3 to 15 with
  // 12345 at 6 to 11, and the second runs from 15 to 25 with 678 at 18 to 21.
  TestPage("/gbk/page.htm", QStringLiteral(R"(电话：(\d+)<br>)"));
  EXPECT_EQ(Memo("mmoSouce")->toPlainText(), "公司\n电话：12345<br>电话：678<br>");
  EXPECT_EQ(Highlights(), QStringList({"3-15", "15-25", "6-11", "18-21"}));
}

TEST_F(TemplateTesterWindowTest, AutomaticReadsEachPageByWhatItSaysWhateverTheUtf8Box) {
  auto* automatic = Child<QCheckBox>("chkAutoEncoding");
  EXPECT_EQ(automatic->text(), "自动");
  EXPECT_FALSE(automatic->isChecked());
  automatic->setChecked(true);
  // While the automatic choice is on, the UTF-8 box is disabled and its state makes no difference.
  EXPECT_FALSE(Child<QCheckBox>("CheckBox1")->isEnabled());
  for (const bool utf8 : {false, true}) {
    Child<QCheckBox>("CheckBox1")->setChecked(utf8);
    EXPECT_EQ(TestPage("/gbk/page.htm", QStringLiteral(R"(电话：(\d+)<br>)")), "12345^678");
    EXPECT_EQ(TestPage("/utf8/page.htm", QStringLiteral(R"(电话：(\d+)<br>)")), "90");
  }
  automatic->setChecked(false);
  EXPECT_TRUE(Child<QCheckBox>("CheckBox1")->isEnabled());
}

TEST_F(TemplateTesterWindowTest, APageThatCannotBeFetchedEmptiesTheTextMemo) {
  Memo("mmoSouce")->setPlainText(QStringLiteral("old text"));
  Child<QRadioButton>("optPage")->click();
  // Nothing listens on port 1 of the loopback interface, so the fetch fails.
  Child<QLineEdit>("edtUrl")->setText(QStringLiteral("http://127.0.0.1:1/none.htm"));
  Memo("mmoMB")->setPlainText(QStringLiteral("(.*)"));
  Click("btnTest");
  ASSERT_TRUE(QTest::qWaitFor(
      [this] { return Memo("mmoResult")->toPlainText() == QStringLiteral("匹配失败"); }, kWaitMs));
  // A failed fetch empties the text memo instead of keeping the old text.
  EXPECT_EQ(Memo("mmoSouce")->toPlainText(), "");
}

TEST_F(TemplateTesterWindowTest, ASlowPageShowsTheBusyCursorUntilStoppedOrClosed) {
  for (const bool byClosing : {false, true}) {
    // The second run opens the window again after the first run closed it.
    window_.ShowTester();
    Memo("mmoSouce")->setPlainText(QStringLiteral("kept"));
    Child<QRadioButton>("optPage")->click();
    Child<QLineEdit>("edtUrl")->setText(QString::fromStdString(server_.Url("/slow.htm")));
    Memo("mmoMB")->setPlainText(QStringLiteral(R"((\d+))"));
    Memo("mmoResult")->clear();
    Click("btnTest");
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(Child<QPushButton>("btnTest")->isEnabled());
    // The server counts requests across both runs, so the second run waits for a total of two.
    server_.WaitForRequests(byClosing ? 2 : 1);
    const auto started = std::chrono::steady_clock::now();
    if (byClosing) {
      window_.close();
    } else {
      Click("btnStop");
    }
    // Stopping or closing must return long before the five-second pause of the slow route ends.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(Child<QPushButton>("btnTest")->isEnabled());
    // A short wait lets any late result arrive; none must change the memos.
    QTest::qWait(50);
    EXPECT_EQ(Memo("mmoSouce")->toPlainText(), "kept");
    EXPECT_EQ(Memo("mmoResult")->toPlainText(), "");
  }
}

TEST_F(TemplateTesterWindowTest, ClosingOnlyHidesTheWindowWithItsTextsAndChoices) {
  Child<QRadioButton>("optPage")->click();
  Child<QRadioButton>("RadioButton2")->click();
  Child<QCheckBox>("CheckBox1")->setChecked(true);
  Child<QLineEdit>("edtUrl")->setText(QStringLiteral("http://a/"));
  Memo("mmoMB")->setPlainText(QStringLiteral("(x)"));
  // The cancel button only hides the window, and a later close does the same; texts and choices
  // are kept for the next ShowTester.
  Click("btnCancel");
  EXPECT_FALSE(window_.isVisible());
  window_.ShowTester();
  window_.close();
  EXPECT_FALSE(window_.isVisible());
  window_.ShowTester();
  EXPECT_TRUE(Child<QRadioButton>("optPage")->isChecked());
  EXPECT_TRUE(Child<QRadioButton>("RadioButton2")->isChecked());
  EXPECT_TRUE(Child<QCheckBox>("CheckBox1")->isChecked());
  EXPECT_EQ(Child<QLineEdit>("edtUrl")->text(), "http://a/");
  EXPECT_EQ(Memo("mmoMB")->toPlainText(), "(x)");
}

TEST(DocumentPositions, CountsUtf16UnitsWithCrLfAsOneBreak) {
  // Bytes: "a" is 0, 甲 is 1 to 3, CR is 4, LF is 5, "b" is 6, the emoji is 7 to 10, "c" is 11, the
  // lone CR is 12, "d" is 13, and the end is 14.
  const std::string text = "a甲\r\nb😀c\rd";
  const struct {
    std::size_t offset;
    int position;
  } cases[] = {{0, 0},  {1, 1},  {4, 2},  {5, 2},  {6, 3}, {7, 4},
               {11, 6}, {12, 7}, {13, 8}, {14, 9}, {3, 2}, {1, 1}};
  DocumentPositions positions(text);
  for (const auto& c : cases) {
    EXPECT_EQ(positions.At(c.offset), c.position) << c.offset;
  }
}

}  // namespace
}  // namespace qorvane::ui
