// The debug log pane keeps the latest lines of a long session.

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTextBlock>

#include "app/ui/MainWindowFixture.h"

namespace qorvane::ui::test {
namespace {

TEST(DebugLog, KeepsTheLastFiveThousandLines) {
  MainWindowFixture fixture;
  MainWindow& window = fixture.Open();
  auto* log = fixture.Find<QPlainTextEdit>("mmoErr");
  for (int line = 1; line <= 5100; ++line) {
    window.Log(QStringLiteral("line %1").arg(line));
  }
  EXPECT_EQ(log->blockCount(), 5000);
  EXPECT_EQ(log->document()->firstBlock().text(), "line 101");
  EXPECT_EQ(log->document()->lastBlock().text(), "line 5100");
}

}  // namespace
}  // namespace qorvane::ui::test
