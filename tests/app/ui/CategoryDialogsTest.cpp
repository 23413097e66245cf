/*
 * Drives the main window's category tree actions (new, edit and delete category, and move engine)
 * through the dialogs they open. Each test opens the window in SetUp, then arms OnNextDialog with
 * a callback that fills in and presses the dialog's named widgets, and scripts message boxes with
 * setNextAnswer before triggering an action. The callback is armed before each trigger because it
 * is what answers the dialog that action opens. Results are checked on the tree, on the window's
 * state and by SQL counts on the engine store (dqb, engine) and the company store (cominfo).
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "app/ui/MainWindowFixture.h"
#include "base/ui/MessageBox.h"
#include "store/ui/CategoryTreeItems.h"
#include "tools/demo/DemoSite.h"

namespace qorvane::ui::test {
namespace {

// Presses the push button with the given object name inside the dialog.
void Click(QDialog& dialog, const char* button) {
  dialog.findChild<QPushButton*>(QString::fromLatin1(button))->click();
}

// Sets the text of the named line edit directly, without sending key events.
void Type(QDialog& dialog, const char* field, const QString& text) {
  dialog.findChild<QLineEdit*>(QString::fromLatin1(field))->setText(text);
}

class CategoryDialogs : public ::testing::Test {
 protected:
  void SetUp() override { window_ = &fixture_.Open(); }

  QTreeWidget* Tree() { return fixture_.Find<QTreeWidget>("trvSort"); }
  // Returns the category node behind the tree's current item.
  store::CategoryNode* Current() { return NodeOf(Tree()->currentItem()); }

  MainWindowFixture fixture_;
  MainWindow* window_ = nullptr;
};

// The name is typed with surrounding spaces and must be stored trimmed. The new category becomes
// current under its parent, the parent turns into a folder, and the list shows no engines. The
// edit dialog then opens on the stored name, and renaming updates both the tree item and the dqb
// row.
TEST_F(CategoryDialogs, ANewCategoryIsStoredAndSelectedUnderItsParent) {
  const int parent = demo::DemoCategory().id;
  ASSERT_TRUE(fixture_.SelectCategory(parent));
  QString parentCaption;
  OnNextDialog([&](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "分类");
    parentCaption = dialog.findChild<QLineEdit*>("edtParent")->text();
    Type(dialog, "edtName", " 新区 ");
    Click(dialog, "btnOk");
  });
  fixture_.Action("actNewSort")->trigger();
  EXPECT_EQ(parentCaption.toStdString(), demo::DemoCategory().name);

  ASSERT_NE(Current(), nullptr);
  EXPECT_EQ(Current()->record.name, "新区");
  EXPECT_EQ(Current()->record.parentId, parent);
  EXPECT_EQ(Current()->record.CategoryKind, store::kKindRegion);
  EXPECT_EQ(Tree()->currentItem()->parent()->text(0).toStdString(), demo::DemoCategory().name);
  EXPECT_EQ(Current()->parent->image, store::kImageFolder);
  // Count returns the first column of the query, so here it yields the stored parentid, which must
  // equal parent.
  EXPECT_EQ(fixture_.Count(store::StoreId::Engine, "select parentid from dqb where id=" +
                                                       std::to_string(Current()->record.id) +
                                                       " and name='新区'"),
            parent);
  // The new, empty category is the one listed.
  EXPECT_EQ(window_->State().categoryEngines.Count(), 0);

  OnNextDialog([&](QDialog& dialog) {
    EXPECT_EQ(dialog.findChild<QLineEdit*>("edtName")->text(), "新区");
    Type(dialog, "edtName", "改名区");
    Click(dialog, "btnOk");
  });
  fixture_.Action("actEditSort")->trigger();
  EXPECT_EQ(Tree()->currentItem()->text(0), "改名区");
  EXPECT_EQ(fixture_.Count(store::StoreId::Engine,
                           "select count(*) from dqb where name='改名区' and parentid=" +
                               std::to_string(parent)),
            1);
}

TEST_F(CategoryDialogs, BadInputKeepsTheDialogOpenWithItsMessage) {
  struct Case {
    int node;
    const char* name;
    const char* message;
  };
  const Case cases[] = {
      {demo::DemoCategory().id, "  ", "名称不能为空"},
  };
  // The dqb row count is taken before the cases so the end can show that no refused name was
  // stored.
  const std::int64_t before = fixture_.Count(store::StoreId::Engine, "select count(*) from dqb");
  for (const Case& c : cases) {
    ASSERT_TRUE(fixture_.SelectCategory(c.node)) << c.node;
    // Clearing first makes LastText come from this case alone.
    MessageBox::ClearLastText();
    bool stayedOpen = false;
    OnNextDialog([&](QDialog& dialog) {
      Type(dialog, "edtName", QString::fromUtf8(c.name));
      // Ok answers the message box so that the dialog's handling can go on after it.
      MessageBox::setNextAnswer(MessageBox::Answer::Ok);
      Click(dialog, "btnOk");
      // Read before Cancel, which closes the dialog.
      stayedOpen = dialog.isVisible();
      Click(dialog, "btnCancel");
    });
    fixture_.Action("actNewSort")->trigger();
    EXPECT_EQ(MessageBox::LastText(), c.message) << c.node;
    EXPECT_TRUE(stayedOpen) << c.node;
  }
  EXPECT_EQ(fixture_.Count(store::StoreId::Engine, "select count(*) from dqb"), before);
}

TEST_F(CategoryDialogs, DeletingACategoryTakesItsEnginesAndRecords) {
  const int id = demo::DemoCategory().id;
  ASSERT_TRUE(fixture_.SelectCategory(id));
  // A company record is tied to the category's first engine, so deleting the category must also
  // remove rows from the company store.
  const int engineId = window_->State().categoryEngines.Rows().front().engine.ID;
  fixture_.stores.Stores().Exec(store::StoreId::Company,
                                "insert into cominfo(name, engineid) values(?, ?)",
                                {std::string("演示公司"), std::int64_t{engineId}});

  MessageBox::setNextAnswer(MessageBox::Answer::No);
  fixture_.Action("actDeleteSort")->trigger();
  // Answering No leaves the category in place and still current.
  EXPECT_EQ(MessageBox::LastText(), "删除分类将删除该分类下的所有引擎及公司信息, 您确定要删除吗？");
  EXPECT_EQ(NodeOf(Tree()->currentItem())->record.id, id);

  MessageBox::setNextAnswer(MessageBox::Answer::Yes);
  fixture_.Action("actDeleteSort")->trigger();
  // With Yes, the node is gone from the window's state and from every tree item, along with its
  // engines (dq = id) and that engine's companies.
  EXPECT_EQ(window_->State().categories.FindCategoryNode(id), nullptr);
  for (QTreeWidgetItemIterator it(Tree()); *it != nullptr; ++it) {
    EXPECT_NE(NodeOf(*it)->record.id, id);
  }
  EXPECT_EQ(fixture_.Count(store::StoreId::Engine,
                           "select count(*) from engine where dq=" + std::to_string(id)),
            0);
  EXPECT_EQ(fixture_.Count(store::StoreId::Company, "select count(*) from cominfo where engineid=" +
                                                        std::to_string(engineId)),
            0);
}

TEST_F(CategoryDialogs, DeletingTheLastSubCategoryTakesTheParentsFolderIconAway) {
  constexpr int kHongKong = 33;  // a region without sub-categories
  ASSERT_TRUE(fixture_.SelectCategory(kHongKong, store::kKindRegion));
  QTreeWidgetItem* parent = Tree()->currentItem();
  // The icon is captured before a child is added. Adding one changes it, and deleting the only
  // child must restore exactly this image.
  const QImage categoryIcon = parent->icon(0).pixmap(16).toImage();
  OnNextDialog([&](QDialog& dialog) {
    Type(dialog, "edtName", "九龙");
    Click(dialog, "btnOk");
  });
  fixture_.Action("actNewSort")->trigger();
  ASSERT_EQ(Tree()->currentItem()->parent(), parent);
  EXPECT_NE(parent->icon(0).pixmap(16).toImage(), categoryIcon);

  MessageBox::setNextAnswer(MessageBox::Answer::Yes);
  fixture_.Action("actDeleteSort")->trigger();
  EXPECT_EQ(parent->childCount(), 0);
  EXPECT_EQ(NodeOf(parent)->image, store::kImageCategory);
  EXPECT_EQ(parent->icon(0).pixmap(16).toImage(), categoryIcon);
}

TEST_F(CategoryDialogs, ReadOnlyFieldsLookReadOnly) {
  ASSERT_TRUE(fixture_.SelectCategory(demo::DemoCategory().id));
  fixture_.SelectEngineRow(0);
  const struct {
    const char* command;
    const char* field;
  } fields[] = {{"actNewSort", "edtParent"}, {"actMoveTo", "edtCategory"}};
  for (const auto& field : fields) {
    OnNextDialog([&](QDialog& dialog) {
      auto* edit = dialog.findChild<QLineEdit*>(field.field);
      EXPECT_TRUE(edit->isReadOnly()) << field.field;
      // A read-only edit takes the dialog's window colour as its base, which sets it apart from
      // editable fields.
      EXPECT_EQ(edit->palette().color(QPalette::Base), dialog.palette().color(QPalette::Window))
          << field.field;
      Click(dialog, "btnCancel");
    });
    fixture_.Action(field.command)->trigger();
  }
}

// The move first tries a root whose id is 0, which is refused with a message while the dialog
// stays open. It then picks the first industry node with a positive id. The engine leaves the
// region list, and its row now stores dq = 0 and hy > 0.
TEST_F(CategoryDialogs, MovingAnEngineFilesItElsewhereAndRenumbers) {
  ASSERT_TRUE(fixture_.SelectCategory(demo::DemoCategory().id));
  store::EngineList& list = window_->State().categoryEngines;
  const int count = list.Count();
  const int engineId = list.Rows()[0].engine.ID;
  fixture_.SelectEngineRow(0);

  // An industry root has no caption and is refused.
  OnNextDialog([&](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "移动引擎");
    auto* tree = dialog.findChild<QTreeWidget*>("trvSort");
    for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) {
      if (NodeOf(*it)->record.id == 0) {
        tree->setCurrentItem(*it);
        break;
      }
    }
    MessageBox::setNextAnswer(MessageBox::Answer::Ok);
    Click(dialog, "btnOk");
    EXPECT_EQ(MessageBox::LastText(), "选定类别不能为空，请重新选择");
    for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) {
      if (NodeOf(*it)->record.CategoryKind == store::kKindIndustry && NodeOf(*it)->record.id > 0) {
        tree->setCurrentItem(*it);
        break;
      }
    }
    Click(dialog, "btnOk");
  });
  fixture_.Action("actMoveTo")->trigger();
  EXPECT_EQ(list.Count(), count - 1);
  EXPECT_FALSE(list.FindEngine(engineId).has_value());
  // The remaining rows are renumbered from 1, with the caption padded as "  1".
  EXPECT_EQ(list.Rows()[0].caption, "  1");
  EXPECT_EQ(fixture_.Count(store::StoreId::Engine,
                           "select count(*) from engine where dq=0 and hy>0 and id=" +
                               std::to_string(engineId)),
            1);
}

// Pressing Return at once accepts the dialog on the engine's own category, so nothing moves. Each
// top-level root is then tried in turn, and the stored dq and hy must be unchanged at the end.
TEST_F(CategoryDialogs, TheMoveDialogOpensOnTheEnginesOwnCategoryAndRefusesRoots) {
  const int id = demo::DemoCategory().id;
  ASSERT_TRUE(fixture_.SelectCategory(id));
  store::EngineList& list = window_->State().categoryEngines;
  const int count = list.Count();
  const int engineId = list.Rows()[0].engine.ID;
  const std::string where = " where id=" + std::to_string(engineId);
  const std::int64_t dq = fixture_.Count(store::StoreId::Engine, "select dq from engine" + where);
  fixture_.SelectEngineRow(0);

  // Enter at once leaves the engine where it was.
  int openedOn = 0;
  OnNextDialog([&](QDialog& dialog) {
    openedOn = NodeOf(dialog.findChild<QTreeWidget*>("trvSort")->currentItem())->record.id;
    QTest::keyClick(&dialog, Qt::Key_Return);
  });
  fixture_.Action("actMoveTo")->trigger();
  EXPECT_EQ(openedOn, id);
  EXPECT_EQ(list.Count(), count);

  // Every root (keyword, schedule, region, industry) is refused and the dialog stays open.
  std::vector<std::string> refused;
  OnNextDialog([&](QDialog& dialog) {
    auto* tree = dialog.findChild<QTreeWidget*>("trvSort");
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
      tree->setCurrentItem(tree->topLevelItem(i));
      MessageBox::ClearLastText();
      MessageBox::setNextAnswer(MessageBox::Answer::Ok);
      Click(dialog, "btnOk");
      // A root counts as refused only when the dialog is still open and the message shown was the
      // refusal. Clearing LastText before each click keeps an earlier message from counting.
      if (dialog.isVisible() && MessageBox::LastText() == "选定类别不能为空，请重新选择") {
        refused.push_back(NodeOf(tree->topLevelItem(i))->record.name);
      }
    }
    Click(dialog, "btnCancel");
  });
  fixture_.Action("actMoveTo")->trigger();
  // Exactly four roots are expected to be refused, one for each top-level kind named above.
  EXPECT_EQ(refused.size(), 4U);
  EXPECT_EQ(list.Count(), count);
  EXPECT_EQ(fixture_.Count(store::StoreId::Engine, "select dq from engine" + where), dq);
  EXPECT_EQ(fixture_.Count(store::StoreId::Engine, "select hy from engine" + where), 0);
}

}  // namespace
}  // namespace qorvane::ui::test
