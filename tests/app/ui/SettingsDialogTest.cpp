// The settings dialog "选项" on real stores: what it shows, its checks, the schedule's engine
// list, and what confirming writes into the store, the running program and the autostart
// folder.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>

#include "app/AutostartEntry.h"
#include "app/ui/MainWindowFixture.h"
#include "app/ui/SettingsDialog.h"
#include "base/ui/MessageBox.h"
#include "store/EngineCatalogue.h"
#include "store/Settings.h"

namespace qorvane::ui::test {
namespace {

// Looks a child up by object name and records a non-fatal failure naming it when absent, so one
// run reports every missing control.
template <typename T>
T* Child(QWidget& dialog, const char* name) {
  T* child = dialog.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(child, nullptr) << name;
  return child;
}

class SettingsDialogTest : public ::testing::Test {
 protected:
  // Missing keys read as "-", which keeps an absent key apart from one stored as empty, as
  // TeskEngineId is after clearing.
  std::string Stored(const char* key) {
    return store::ReadSetting(fixture_.stores.Stores(), key, "-");
  }
  // Opens "参数设置(&S)" and lets fill change the dialog before it confirms; the dialog is
  // still open afterwards when a check refused.
  bool ConfirmSettings(const std::function<void(QDialog&)>& fill) {
    // The handler is registered before the action fires, because the dialog opens from the
    // trigger. If the dialog is still visible after OK, a check refused: the focused control's
    // name goes into focused_ and the dialog is rejected so it closes. The result is true only
    // when OK closed the dialog.
    bool stayedOpen = false;
    OnNextDialog([&](QDialog& dialog) {
      fill(dialog);
      Child<QPushButton>(dialog, "btnOk")->click();
      stayedOpen = dialog.isVisible();
      if (stayedOpen) {
        focused_ = dialog.focusWidget() != nullptr ? dialog.focusWidget()->objectName() : QString();
        dialog.reject();
      }
    });
    fixture_.Action("actSettings")->trigger();
    return !stayedOpen;
  }

  MainWindowFixture fixture_;
  QString focused_;
};

// Stored forms differ from running ones. The start time is kept as "8:30:00" without a leading
// zero, and days 1 and 5 as ",1,5,". The autosave choice is stored as its index 4, while the
// running state holds the 500 records it stands for. Confirming with the schedule on starts
// timTask; confirming with it off stops it.
TEST_F(SettingsDialogTest, ConfirmingWritesEveryChangedValueAndArmsTheSchedule) {
  MainWindow& window = fixture_.Open();
  ASSERT_TRUE(fixture_.Action("actSettings")->isEnabled());
  auto* scheduleTimer = window.findChild<QTimer*>(QStringLiteral("timTask"));
  ASSERT_NE(scheduleTimer, nullptr);
  EXPECT_FALSE(scheduleTimer->isActive());

  ASSERT_TRUE(ConfirmSettings([](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("选项"));
    // The ranges of the controls hold whatever is typed.
    auto* threads = Child<QSpinBox>(dialog, "spnMaxThread");
    EXPECT_EQ(threads->minimum(), 1);
    EXPECT_EQ(threads->maximum(), 32);
    EXPECT_EQ(Child<QSpinBox>(dialog, "spnPageSize")->maximum(), 10000);
    EXPECT_EQ(Child<QComboBox>(dialog, "cbxAutoSave")->currentText(), QStringLiteral("200条记录"));
    threads->setValue(8);
    Child<QComboBox>(dialog, "cbxAutoSave")->setCurrentIndex(4);
    Child<QSpinBox>(dialog, "spnPageSize")->setValue(50);
    Child<QCheckBox>(dialog, "chkProxy")->setChecked(true);
    Child<QLineEdit>(dialog, "edtProxyAddress")->setText(QStringLiteral("127.0.0.1"));
    Child<QLineEdit>(dialog, "edtProxyPort")->setText(QStringLiteral("3128"));
    Child<QCheckBox>(dialog, "chkSchedule")->setChecked(true);
    Child<QTimeEdit>(dialog, "tmeStart")->setTime(QTime(8, 30));
    for (int day = 1; day <= 7; ++day) {
      const QByteArray name = "chkDay" + QByteArray::number(day);
      Child<QCheckBox>(dialog, name.constData())->setChecked(day == 1 || day == 5);
    }
    Child<QCheckBox>(dialog, "chkAfterSearch")->setChecked(true);
    Child<QComboBox>(dialog, "cbxAfterSearch")->setCurrentIndex(4);
  }));
  EXPECT_EQ(Stored("MaxThread"), "8");
  EXPECT_EQ(Stored("AutoSave"), "4");
  EXPECT_EQ(Stored("MaxPerPage"), "50");
  EXPECT_EQ(Stored("Pory"), "1");
  EXPECT_EQ(Stored("PoryAddress"), "127.0.0.1");
  EXPECT_EQ(Stored("PoryPort"), "3128");
  EXPECT_EQ(Stored("TeskAuto"), "1");
  EXPECT_EQ(Stored("TeskStartTime"), "8:30:00");
  EXPECT_EQ(Stored("TeskAutoZone"), ",1,5,");
  EXPECT_EQ(Stored("AutoGJTX"), "1");
  EXPECT_EQ(Stored("AutoGJIndex"), "4");
  const store::AppSettings& running = window.State().settings;
  EXPECT_EQ(running.maxThread, 8);
  EXPECT_EQ(running.autoSaveCount, 500);
  EXPECT_EQ(running.maxPerPage, 50);
  EXPECT_EQ(running.afterSearchActionIndex, 4);
  EXPECT_TRUE(scheduleTimer->isActive());

  ASSERT_TRUE(ConfirmSettings(
      [](QDialog& dialog) { Child<QCheckBox>(dialog, "chkSchedule")->setChecked(false); }));
  EXPECT_FALSE(scheduleTimer->isActive());
}

// Values stored before Open show in the spin boxes; typing over them saves both to the store and
// to the running settings.
TEST_F(SettingsDialogTest, ThePolitenessBoxesShowTheStoredValuesAndSaveWhatWasTyped) {
  store::WriteSetting(fixture_.stores.Stores(), "HostMaxConnections", "3");
  store::WriteSetting(fixture_.stores.Stores(), "HostPauseMs", "1500");
  MainWindow& window = fixture_.Open();
  ASSERT_TRUE(ConfirmSettings([](QDialog& dialog) {
    auto* connections = Child<QSpinBox>(dialog, "spnHostConnections");
    auto* pause = Child<QSpinBox>(dialog, "spnHostPause");
    EXPECT_EQ(connections->value(), 3);
    EXPECT_EQ(pause->value(), 1500);
    for (const char* caption : {"每个网站同时连接数", "同一网站请求间隔(毫秒)"}) {
      const auto labels = dialog.findChildren<QLabel*>();
      EXPECT_TRUE(std::ranges::any_of(labels, [&](const QLabel* label) {
        return label->text() == QString::fromUtf8(caption);
      })) << caption;
    }
    EXPECT_EQ(connections->minimum(), 1);
    EXPECT_EQ(connections->maximum(), 32);
    EXPECT_EQ(pause->minimum(), 0);
    EXPECT_EQ(pause->maximum(), 60000);
    // selectAll makes the typed digits replace 3 and 1500 instead of joining them.
    connections->selectAll();
    QTest::keyClicks(connections, QStringLiteral("12"));
    pause->selectAll();
    QTest::keyClicks(pause, QStringLiteral("250"));
  }));
  EXPECT_EQ(Stored("HostMaxConnections"), "12");
  EXPECT_EQ(Stored("HostPauseMs"), "250");
  EXPECT_EQ(window.State().settings.hostConnections, 12);
  EXPECT_EQ(window.State().settings.hostPauseMs, 250);
}

// Each case enters a refused proxy value together with a thread count of 3: an address of spaces
// only, an empty port, or a port above 65535. The dialog must show the message and keep focus on
// the named field. MaxThread must stay as it was, so a refusal writes no part of the form.
TEST_F(SettingsDialogTest, AFailedCheckKeepsTheDialogOpenOnTheFieldAndWritesNothing) {
  fixture_.Open();
  const std::string threadsBefore = Stored("MaxThread");
  struct Case {
    const char* address;
    const char* port;
    const char* message;
    const char* field;
  };
  const Case cases[] = {
      {"   ", "8080", "代理服务器地址不能为空", "edtProxyAddress"},
      {"proxy.example", "", "代理服务器端口不能为空", "edtProxyPort"},
      {"proxy.example", "70000", "代理服务器端口必须是1到65535之间的数字", "edtProxyPort"},
  };
  for (const Case& c : cases) {
    // Preset so each message box returns without a click.
    MessageBox::setNextAnswer(MessageBox::Answer::Ok);
    EXPECT_FALSE(ConfirmSettings([&](QDialog& dialog) {
      Child<QSpinBox>(dialog, "spnMaxThread")->setValue(3);
      Child<QCheckBox>(dialog, "chkProxy")->setChecked(true);
      Child<QLineEdit>(dialog, "edtProxyAddress")->setText(QString::fromUtf8(c.address));
      Child<QLineEdit>(dialog, "edtProxyPort")->setText(QString::fromUtf8(c.port));
    })) << c.message;
    EXPECT_EQ(MessageBox::LastText(), QString::fromUtf8(c.message));
    EXPECT_EQ(focused_, QString::fromLatin1(c.field)) << c.message;
    EXPECT_EQ(Stored("MaxThread"), threadsBefore);
  }
}

TEST_F(SettingsDialogTest, ConfirmingWhileASearchRunsClosesWithoutWriting) {
  MainWindow& window = fixture_.Open();
  const std::string threadsBefore = Stored("MaxThread");
  // Built directly with a busy check that always answers true, so OK meets a running search: the
  // dialog shows the message and ends Rejected without writing.
  SettingsDialog dialog(
      app::FormOfSettings(window.State().settings, fixture_.stores.Stores()),
      fixture_.stores.Stores(), [] { return true; }, &window);
  Child<QSpinBox>(dialog, "spnMaxThread")->setValue(2);
  MessageBox::setNextAnswer(MessageBox::Answer::Ok);
  Child<QPushButton>(dialog, "btnOk")->click();
  EXPECT_EQ(MessageBox::LastText(), QStringLiteral("正在搜索中，不能进行系统设置，请先停止搜索"));
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(Stored("MaxThread"), threadsBefore);
}

// No schedule engines are stored at first, so the list opens empty; three are picked, one is
// deleted, then all are cleared.
TEST_F(SettingsDialogTest, TheScheduleEnginesAreAddedDeletedAndCleared) {
  fixture_.Open();
  ASSERT_TRUE(ConfirmSettings([](QDialog& dialog) {
    auto* engines = Child<QTreeWidget>(dialog, "lsvTaskEngine");
    EXPECT_EQ(engines->topLevelItemCount(), 0);
    // The picker: its first three engines checked.
    OnNextDialog([](QDialog& picker) {
      auto* list = picker.findChild<QTreeWidget*>(QStringLiteral("lsvTask"));
      ASSERT_GE(list->topLevelItemCount(), 3);
      for (int row = 0; row < 3; ++row) {
        list->topLevelItem(row)->setCheckState(0, Qt::Checked);
      }
      picker.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    Child<QPushButton>(dialog, "btnAdd")->click();
    ASSERT_EQ(engines->topLevelItemCount(), 3);
    engines->setCurrentItem(engines->topLevelItem(1));
    // Deleting the selected middle row leaves two; the stored list then parses to two ids and has
    // no empty slot (",,").
    Child<QPushButton>(dialog, "btnDelete")->click();
    EXPECT_EQ(engines->topLevelItemCount(), 2);
  }));
  const std::vector<int> kept = store::ParseIdList(Stored("TeskEngineId"));
  EXPECT_EQ(kept.size(), 2U);
  EXPECT_EQ(Stored("TeskEngineId").find(",,"), std::string::npos);

  ASSERT_TRUE(ConfirmSettings([](QDialog& dialog) {
    auto* engines = Child<QTreeWidget>(dialog, "lsvTaskEngine");
    EXPECT_EQ(engines->topLevelItemCount(), 2);
    Child<QPushButton>(dialog, "btnClear")->click();
    EXPECT_EQ(engines->topLevelItemCount(), 0);
  }));
  // Clearing stores an empty string, not the "-" of a missing key.
  EXPECT_EQ(Stored("TeskEngineId"), "");
}

TEST_F(SettingsDialogTest, StartingWithTheDesktopWritesAndRemovesTheAutostartEntry) {
  fixture_.Open();
  // The entry's path is derived from the fixture's autostart folder. Checking the box writes "1"
  // and creates the file, and the next opening shows it checked. Unchecking writes "0" and removes
  // the file.
  const std::string entry = app::AutostartEntryPath(fixture_.userConfig.File("autostart"));
  ASSERT_TRUE(ConfirmSettings(
      [](QDialog& dialog) { Child<QCheckBox>(dialog, "chkAutoStart")->setChecked(true); }));
  EXPECT_EQ(Stored("AutoStart"), "1");
  EXPECT_TRUE(std::filesystem::exists(entry));
  ASSERT_TRUE(ConfirmSettings([](QDialog& dialog) {
    EXPECT_TRUE(Child<QCheckBox>(dialog, "chkAutoStart")->isChecked());
    Child<QCheckBox>(dialog, "chkAutoStart")->setChecked(false);
  }));
  EXPECT_EQ(Stored("AutoStart"), "0");
  EXPECT_FALSE(std::filesystem::exists(entry));
}

}  // namespace
}  // namespace qorvane::ui::test
