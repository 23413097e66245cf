// Qt's own buttons speak Chinese once the program's application object is up, and a
// missing translation file is reported, not fatal.

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTranslator>

#include "app/ui/QtTranslations.h"
#include "support/TempDir.h"

namespace qorvane::ui {
namespace {

TEST(QtTranslations, StandardButtonsAreChineseWhenQtsTranslationsAreInstalled) {
  if (!QFileInfo::exists(QtTranslationsFolder() + QStringLiteral("/qtbase_zh_CN.qm"))) {
    GTEST_SKIP() << "Qt's Chinese translations are not installed";
  }
  QDialogButtonBox buttons(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
  EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
  EXPECT_TRUE(buttons.button(QDialogButtonBox::Yes)->text().startsWith(QStringLiteral("是")))
      << buttons.button(QDialogButtonBox::Yes)->text().toStdString();
}

TEST(QtTranslations, AFolderWithoutThemLoadsNothing) {
  const qorvane::test::TempDir folder;
  QTranslator translator;
  EXPECT_FALSE(LoadQtChineseTranslations(translator, QString::fromStdString(folder.Path())));
  EXPECT_TRUE(translator.isEmpty());
}

}  // namespace
}  // namespace qorvane::ui
