/*
 * Checks that the engine picker lists one row for each row from store::LoadEnginePicker. Pressing
 * OK with nothing checked shows a warning and leaves the dialog unaccepted; with rows checked, it
 * accepts and returns the checked ids.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTreeWidget>

#include "base/ui/MessageBox.h"
#include "store/ui/EnginePickerDialog.h"
#include "support/StoreFixture.h"

namespace qorvane::ui {
namespace {

TEST(EnginePickerDialog, ReturnsTheCheckedEnginesInListOrder) {
  qorvane::test::StoreFixture stores;
  const std::vector<store::PickerRow> rows = store::LoadEnginePicker(stores.Stores());
  ASSERT_GE(rows.size(), 3u);
  EnginePickerDialog dialog(stores.Stores(), nullptr);
  EXPECT_EQ(dialog.windowTitle(), "任务列表");
  auto* list = dialog.findChild<QTreeWidget*>("lsvTask");
  ASSERT_EQ(list->topLevelItemCount(), static_cast<int>(rows.size()));
  EXPECT_EQ(list->topLevelItem(0)->text(0), "  1");
  auto* ok = dialog.findChild<QPushButton*>("btnOk");

  // Pre-answers the message box so the click does not wait for input.
  MessageBox::setNextAnswer(MessageBox::Answer::Ok);
  ok->click();
  EXPECT_EQ(MessageBox::LastText(), "您未选中任何引擎");
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_TRUE(dialog.SelectedIds().isEmpty());

  // The rows are checked out of order, yet the ids come back in list order, joined by a comma.
  list->topLevelItem(2)->setCheckState(0, Qt::Checked);
  list->topLevelItem(0)->setCheckState(0, Qt::Checked);
  ok->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.SelectedIds(), QStringLiteral("%1,%2").arg(rows[0].id).arg(rows[2].id));
}

}  // namespace
}  // namespace qorvane::ui
