// The engine lists' columns: names shown whole, the last column taking the rest, widths
// and splitter positions kept for the next run, and a sort on a header click that leaves
// the stored order and the commands' rows alone.

#include <gtest/gtest.h>

#include <QCollator>
#include <QFileInfo>
#include <QHeaderView>
#include <QSplitter>
#include <QTest>
#include <algorithm>

#include "app/ui/MainWindowFixture.h"
#include "base/ui/MessageBox.h"
#include "tools/demo/DemoSite.h"

namespace qorvane::ui::test {
namespace {

constexpr int kName = static_cast<int>(store::EngineColumn::Name);

class WindowLayout : public ::testing::Test {
 protected:
  void SetUp() override { OpenOnDemoCategory(); }

  void OpenOnDemoCategory() {
    window_ = &fixture_.Open();
    window_->resize(1366, 768);
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_));
    ASSERT_TRUE(fixture_.SelectCategory(demo::DemoCategory().id));
    ASSERT_GE(List().Count(), 3);
  }
  store::EngineList& List() { return window_->State().categoryEngines; }
  QTableView* View() { return fixture_.Find<QTableView>("lsvYX"); }
  QStringList ShownNames() {
    QStringList names;
    for (int row = 0; row < View()->model()->rowCount(); ++row) {
      names << View()->model()->index(row, kName).data().toString();
    }
    return names;
  }
  void ClickHeader(int column) {
    QHeaderView* header = View()->horizontalHeader();
    const QPoint centre(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
  }

  MainWindowFixture fixture_;
  MainWindow* window_ = nullptr;
};

TEST_F(WindowLayout, NamesAreShownWholeAndTheLastColumnTakesTheRest) {
  QTableView* view = View();
  const QFontMetrics metrics = view->fontMetrics();
  for (const QString& name : ShownNames()) {
    EXPECT_GE(view->columnWidth(kName), metrics.horizontalAdvance(name)) << name.toStdString();
  }
  const QHeaderView* header = view->horizontalHeader();
  EXPECT_EQ(header->length(), view->viewport()->width());
  EXPECT_LT(view->columnWidth(kName), view->viewport()->width() / 2);
}

TEST_F(WindowLayout, WidthsAndSplittersComeBackInTheNextRun) {
  View()->setColumnWidth(kName, 333);
  auto* centre = fixture_.Find<QSplitter>("splCentre");
  centre->setSizes({300, centre->width() - 300 - centre->handleWidth()});
  const QList<int> sizes = centre->sizes();
  ASSERT_TRUE(window_->close());

  // Kept in the user's config folder, which the fixture points at its temporary folder.
  EXPECT_TRUE(
      QFileInfo::exists(QString::fromStdString(fixture_.userConfig.File("qorvane/window.ini"))));
  OpenOnDemoCategory();
  EXPECT_EQ(View()->columnWidth(kName), 333);
  EXPECT_EQ(fixture_.Find<QSplitter>("splCentre")->sizes(), sizes);
}

TEST_F(WindowLayout, AHeaderClickSortsTheViewOnlyAndCommandsFollowTheShownRow) {
  const std::vector<store::EngineRow> stored = List().Rows();
  ClickHeader(kName);
  QStringList names = ShownNames();
  QStringList sortedNames = names;
  QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
  collator.setNumericMode(true);
  std::sort(sortedNames.begin(), sortedNames.end(), collator);
  ASSERT_EQ(names, sortedNames);
  ASSERT_NE(names.front().toStdString(), stored.front().engine.NAME) << "the fixture must reorder";
  // "序号" keeps each row's stored position; the list itself keeps its order.
  for (int row = 0; row < View()->model()->rowCount(); ++row) {
    const int position = View()->model()->index(row, 0).data().toString().trimmed().toInt();
    EXPECT_EQ(List().Rows()[static_cast<std::size_t>(position - 1)].engine.NAME,
              names[row].toStdString());
  }

  // The shown first row is the one deleted.
  View()->setFocus();
  View()->selectRow(0);
  MessageBox::setNextAnswer(MessageBox::Answer::Yes);
  fixture_.Action("actDeleteEngine")->trigger();
  ASSERT_EQ(List().Count(), static_cast<int>(stored.size()) - 1);
  for (const store::EngineRow& row : List().Rows()) {
    EXPECT_NE(row.engine.NAME, names.front().toStdString());
  }

  // A click on "序号" gives the stored order back.
  ClickHeader(0);
  if (View()->horizontalHeader()->sortIndicatorOrder() != Qt::AscendingOrder) {
    ClickHeader(0);
  }
  EXPECT_EQ(ShownNames().front().toStdString(), List().Rows().front().engine.NAME);
}

}  // namespace
}  // namespace qorvane::ui::test
