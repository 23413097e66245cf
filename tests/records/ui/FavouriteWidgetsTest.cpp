// The favourites widgets on real stores: the folder tree kept in step with the folder
// commands, the folder dialog, and the folder picker.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidgetItemIterator>
#include <memory>
#include <string>

#include "base/ui/MessageBox.h"
#include "records/FavouriteFolders.h"
#include "records/ui/FavouriteFolderDialog.h"
#include "records/ui/FavouriteFolderItems.h"
#include "records/ui/FavouritePickerDialog.h"
#include "records/ui/FavouritesTree.h"
#include "support/StoreFixture.h"

namespace qorvane::ui {
namespace {

using records::FavouriteFolder;

// Finds a line edit by object name; the result is null if the dialog has none.
QLineEdit* Field(QDialog& dialog, const char* name) {
  return dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
}

// Sends a real left click to btnOk through QTest, so the button reacts as it would to a person.
void ClickOk(QDialog& dialog) {
  QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
}

// The tree as "name(shown image)[children]" texts; a collapsed parent is marked with "+".
std::string Outline(const QTreeWidgetItem& parent) {
  // Every item, leaf or not, is followed by one space, so a row of siblings ends in a space. An
  // item's children sit in brackets right after its image number.
  std::string text;
  for (int i = 0; i < parent.childCount(); ++i) {
    const QTreeWidgetItem& item = *parent.child(i);
    text += item.text(0).toStdString() + "(" + std::to_string(ShownImage(item)) + ")";
    if (item.childCount() > 0) {
      text += (item.isExpanded() ? "[" : "+[") + Outline(item) + "]";
    }
    text += " ";
  }
  return text;
}

// Starts at the invisible root, so top-level items are listed without a wrapper.
std::string Outline(const QTreeWidget& tree) {
  return Outline(*tree.invisibleRootItem());
}

// Walks every item depth first, whether expanded or not, and returns the first whose folder has
// the id, or null. The const_cast is there only because the iterator takes a non-const tree.
QTreeWidgetItem* ItemOf(const QTreeWidget& tree, std::int64_t folderId) {
  for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it != nullptr; ++it) {
    if (FolderOfItem(**it).id == folderId) {
      return *it;
    }
  }
  return nullptr;
}

// Renders the column-0 icon at 16 pixels, so two icons can be compared by their pixels.
QImage IconImage(const QTreeWidgetItem& item) {
  return item.icon(0).pixmap(16).toImage();
}

// Compares the four stored fields one by one, which lets tests check a whole folder at once.
bool SameFolder(const FavouriteFolder& a, const FavouriteFolder& b) {
  return a.id == b.id && a.name == b.name && a.parentId == b.parentId &&
         a.imageIndex == b.imageIndex;
}

class FavouriteWidgets : public ::testing::Test {
 protected:
  store::Stores& stores() { return fixture_.Stores(); }

  // Writes the row straight into fav, without going through the folder commands; a folder gets the
  // user image unless told otherwise.
  void AddFolder(std::int64_t id, const std::string& name, std::int64_t parent,
                 int image = records::kUserFolderImage) {
    stores().Exec(store::StoreId::Company,
                  "insert into fav(ID, Name, ParentID, imageindex) values(?, ?, ?, ?)",
                  {id, name, parent, std::int64_t{image}});
  }

  std::int64_t FolderCount() {
    return stores().OpenCompanyQuery("select count(*) from fav").Int(0);
  }

  // An ASSERT in this void helper ends only the helper, so a missing folder is reported and the
  // test goes on with the old current item.
  void Select(std::int64_t folderId) {
    QTreeWidgetItem* item = ItemOf(tree_, folderId);
    ASSERT_NE(item, nullptr) << folderId;
    tree_.setCurrentItem(item);
  }

  // Creates a folder under the selected one through the dialog, as the window does.
  FavouriteFolder CreateUnderSelected(const QString& name) {
    // With nothing selected, the new folder goes to the top level.
    const std::optional<FavouriteFolder> selected = tree_.SelectedFolder();
    FavouriteFolderDialog dialog(stores(), selected ? selected->id : records::kTopLevelFolder,
                                 nullptr);
    dialog.show();
    Field(dialog, "edtName")->setText(name);
    ClickOk(dialog);
    // The folder is added to the tree only when the dialog accepts, but CreatedFolder is returned
    // either way.
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << name.toStdString();
    if (dialog.result() == QDialog::Accepted) {
      tree_.AddUnderSelected(dialog.CreatedFolder());
    }
    return dialog.CreatedFolder();
  }

  ::qorvane::test::StoreFixture fixture_{false};
  FavouritesTree tree_{nullptr};
};

TEST_F(FavouriteWidgets, TheTreeShowsNestedAndDeliveredFoldersExpandedWithoutASignal) {
  AddFolder(1, "我的收藏", 0, 1);  // delivered with the store
  AddFolder(2, "客户", 1);
  AddFolder(3, "老客户", 2);
  AddFolder(4, "别处", 0);
  AddFolder(5, "供应商", 0, 3);  // delivered, without sub-folders
  QSignalSpy chosen(&tree_, &FavouritesTree::FolderChosen);
  tree_.Reload(stores());
  EXPECT_EQ(tree_.objectName(), "trvFav");
  EXPECT_TRUE(tree_.isHeaderHidden());
  // A folder with sub-folders shows image 0 whatever it stores, as 我的收藏 does although it is stored
  // with 1. Leaf user folders show 2, and the leaf 供应商 keeps its stored 3. No + appears, so every
  // parent is expanded.
  EXPECT_EQ(Outline(tree_), "我的收藏(0)[客户(0)[老客户(2) ] ] 别处(2) 供应商(3) ");
  // Loading selects no folder and emits FolderChosen zero times.
  EXPECT_FALSE(tree_.SelectedFolder());
  EXPECT_EQ(chosen.count(), 0);

  // A reload over a selection says nothing either.
  Select(3);
  chosen.clear();
  tree_.Reload(stores());
  EXPECT_EQ(chosen.count(), 0);

  const QImage parentIcon = IconImage(*ItemOf(tree_, 1));
  const QImage userIcon = IconImage(*ItemOf(tree_, 4));
  const QImage deliveredIcon = IconImage(*ItemOf(tree_, 5));
  // Both parents share one icon, which differs from the user and the delivered leaf icons.
  EXPECT_EQ(IconImage(*ItemOf(tree_, 2)), parentIcon);
  EXPECT_NE(parentIcon, userIcon);
  EXPECT_NE(parentIcon, deliveredIcon);
  EXPECT_NE(userIcon, deliveredIcon);

  // A click of the person chooses the folder; each item carries its folder.
  tree_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree_));
  QTreeWidgetItem* item = ItemOf(tree_, 3);
  // The click goes to the viewport at the centre of item 3, which needs a shown and exposed tree.
  // FolderChosen carries the folder id as its first argument.
  QTest::mouseClick(tree_.viewport(), Qt::LeftButton, {}, tree_.visualItemRect(item).center());
  ASSERT_EQ(chosen.count(), 1);
  EXPECT_EQ(chosen.front().front().value<std::int64_t>(), 3);
  EXPECT_TRUE(SameFolder(*tree_.SelectedFolder(), {3, "老客户", 2, records::kUserFolderImage}));
  // Down moves from 老客户 to 别处, the next item shown, and emits again.
  QTest::keyClick(&tree_, Qt::Key_Down);
  ASSERT_EQ(chosen.count(), 2);
  EXPECT_EQ(chosen.back().front().value<std::int64_t>(), 4);

  // A user folder holding sub-folders shows the parent image and is still the user's.
  const struct {
    std::int64_t folder;
    bool user;
  } kinds[] = {{1, false}, {2, true}, {3, true}, {5, false}};
  for (const auto& kind : kinds) {
    Select(kind.folder);
    EXPECT_EQ(tree_.SelectedIsUserFolder(), kind.user) << kind.folder;
  }
}

TEST_F(FavouriteWidgets, ANewFolderIsStoredAsTypedAndBecomesTheCurrentChild) {
  tree_.Reload(stores());
  QSignalSpy chosen(&tree_, &FavouritesTree::FolderChosen);
  {
    // A dialog for a new top-level folder shows the root caption 收藏夹 in its read-only parent
    // field.
    FavouriteFolderDialog dialog(stores(), records::kTopLevelFolder, nullptr);
    EXPECT_EQ(dialog.windowTitle(), "分类");
    EXPECT_EQ(Field(dialog, "edtParent")->text(), "收藏夹");
    EXPECT_TRUE(Field(dialog, "edtParent")->isReadOnly());
    EXPECT_TRUE(Field(dialog, "edtName")->text().isEmpty());
  }
  const FavouriteFolder first = CreateUnderSelected(QStringLiteral("客户"));
  // Ids start at 1 in the empty table, and a top-level folder stores parent 0.
  EXPECT_TRUE(SameFolder(first, {1, "客户", 0, records::kUserFolderImage}));
  // Adding under the selection makes the new item current, which emits FolderChosen once.
  ASSERT_EQ(chosen.count(), 1);
  EXPECT_EQ(chosen.back().front().value<std::int64_t>(), 1);

  // Quotes, a backslash and the SQL wildcards % and _ must come back from the store unchanged.
  const std::string quoted = "O'Brien \"公司\" \\ %_";
  {
    FavouriteFolderDialog dialog(stores(), 1, nullptr);
    EXPECT_EQ(Field(dialog, "edtParent")->text(), "客户");
  }
  // Folder 1 is now current, so this second folder lands under it as id 2.
  const FavouriteFolder second = CreateUnderSelected(QString::fromStdString(quoted));
  EXPECT_TRUE(SameFolder(second, {2, quoted, 1, records::kUserFolderImage}));
  EXPECT_EQ(records::FindFolder(stores(), 2)->name, quoted);
  EXPECT_EQ(chosen.back().front().value<std::int64_t>(), 2);
  EXPECT_EQ(Outline(tree_), "客户(0)[" + quoted + "(2) ] ");

  // This builds 1000 characters, 334 of them a and 666 长, which is 2332 bytes in UTF-8.
  QString longName;
  for (int i = 0; i < 1000; ++i) {
    longName += (i % 3 == 0) ? QStringLiteral("a") : QStringLiteral("长");
  }
  const FavouriteFolder cut = CreateUnderSelected(longName);
  // The store keeps the name as cut by FitFolderName, shorter than typed, and the tree shows the
  // same cut name.
  EXPECT_EQ(cut.name, records::FindFolder(stores(), cut.id)->name);
  EXPECT_EQ(cut.name, records::FitFolderName(longName.toStdString()));
  EXPECT_LT(cut.name.size(), longName.toStdString().size());
  EXPECT_EQ(tree_.SelectedFolder()->name, cut.name);
  // The new folder hangs under folder 2, the one current after the second creation.
  EXPECT_EQ(tree_.currentItem()->parent(), ItemOf(tree_, 2));

  // The tree built by hand is the one the store gives.
  const std::string shown = Outline(tree_);
  tree_.Reload(stores());
  EXPECT_EQ(Outline(tree_), shown);
}

TEST_F(FavouriteWidgets, RefusedInputKeepsTheDialogOpenWithItsMessage) {
  AddFolder(1, "客户", 0);
  const struct {
    const char* name;
    const char* message;
  } cases[] = {{"", "名称不能为空"}, {" \t ", "名称不能为空"}};
  for (const auto& c : cases) {
    FavouriteFolderDialog dialog(stores(), 1, nullptr);
    dialog.show();
    // Focus checks need an active window. Focus is moved to the parent field first, so that its
    // return to edtName is the dialog's doing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    Field(dialog, "edtName")->setText(QString::fromUtf8(c.name));
    Field(dialog, "edtParent")->setFocus();
    MessageBox::ClearLastText();
    MessageBox::setNextAnswer(MessageBox::Answer::Ok);
    ClickOk(dialog);
    EXPECT_EQ(MessageBox::LastText().toStdString(), c.message) << c.name;
    EXPECT_TRUE(dialog.isVisible()) << c.name;
    EXPECT_TRUE(Field(dialog, "edtName")->hasFocus()) << c.name;
  }
  EXPECT_EQ(FolderCount(), 1);

  // A store that cannot be written says why and keeps the dialog open too.
  fixture_.SetReadOnly(store::StoreId::Company, true);
  FavouriteFolderDialog dialog(stores(), 1, nullptr);
  dialog.show();
  Field(dialog, "edtName")->setText(QStringLiteral("新"));
  MessageBox::ClearLastText();
  MessageBox::setNextAnswer(MessageBox::Answer::Ok);
  ClickOk(dialog);
  EXPECT_FALSE(MessageBox::LastText().isEmpty());
  EXPECT_TRUE(dialog.isVisible());
  // The store is made writable again before counting; no folder was added.
  fixture_.SetReadOnly(store::StoreId::Company, false);
  EXPECT_EQ(FolderCount(), 1);
}

TEST_F(FavouriteWidgets, RenamingShowsTheParentAndStoresTheNewName) {
  AddFolder(1, "甲", 0);
  AddFolder(2, "乙", 1);
  tree_.Reload(stores());
  Select(2);
  // A dialog built from an existing folder edits it: the parent field shows its parent's name and
  // the name field its own.
  FavouriteFolderDialog dialog(stores(), *tree_.SelectedFolder(), nullptr);
  dialog.show();
  EXPECT_EQ(Field(dialog, "edtParent")->text(), "甲");
  EXPECT_EQ(Field(dialog, "edtName")->text(), "乙");
  Field(dialog, "edtName")->setText(QStringLiteral("丙"));
  ClickOk(dialog);
  ASSERT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.FolderName(), "丙");
  // Only the name changes. The id, parent 1 and image 2 stay, and no row is added.
  EXPECT_TRUE(SameFolder(*records::FindFolder(stores(), 2), {2, "丙", 1, 2}));
  EXPECT_EQ(FolderCount(), 2);

  // The tree is not reloaded; RenameSelected changes both the shown text and the folder the item
  // carries.
  tree_.RenameSelected(dialog.FolderName());
  EXPECT_EQ(tree_.SelectedFolder()->name, "丙");
  EXPECT_EQ(Outline(tree_), "甲(0)[丙(2) ] ");
}

TEST_F(FavouriteWidgets, RemovingANodeHandsItsChildrenToItsParentLikeTheStore) {
  AddFolder(1, "系统", 0, 1);
  AddFolder(2, "客户", 1);
  AddFolder(3, "老客户", 2);
  AddFolder(4, "新客户", 2);
  AddFolder(5, "外地", 3);
  AddFolder(6, "别处", 0);
  AddFolder(7, "子", 6);
  tree_.Reload(stores());

  // The tree and the store are changed separately, and the reload below shows that the two agree.
  Select(2);
  tree_.RemoveSelected();
  records::DeleteFolder(stores(), 2);
  // The children of folder 2, 老客户 and 新客户, take its place under 系统 in their order, and 老客户 keeps
  // 外地. The items' parentId changes to 1 as well.
  EXPECT_EQ(Outline(tree_), "系统(0)[老客户(0)[外地(2) ] 新客户(2) ] 别处(0)[子(2) ] ");
  EXPECT_EQ(FolderOfItem(*ItemOf(tree_, 3)).parentId, 1);
  EXPECT_EQ(FolderOfItem(*ItemOf(tree_, 5)).parentId, 3);
  const std::string shown = Outline(tree_);
  tree_.Reload(stores());
  EXPECT_EQ(Outline(tree_), shown);

  // A parent left without children shows its own image again: the user's, or the delivered.
  for (const std::int64_t folder : {5, 3, 4, 7}) {
    Select(folder);
    tree_.RemoveSelected();
  }
  // 系统 shows its stored image 1 again, and 别处 shows the user image 2.
  EXPECT_EQ(Outline(tree_), "系统(1) 别处(2) ");
  // A fresh item made for image 2 gives the icon that a user folder without children has.
  const std::unique_ptr<QTreeWidgetItem> userFolder(MakeFolderItem({}, 2));
  EXPECT_EQ(IconImage(*ItemOf(tree_, 6)), IconImage(*userFolder));
}

class FavouritePicker : public FavouriteWidgets {
 protected:
  // Only inserts rows. The fixture and the tree are already built, and each picker dialog loads
  // these folders itself.
  void SetUp() override {
    AddFolder(1, "我的收藏", 0, 1);
    AddFolder(2, "客户", 1);
    AddFolder(3, "老客户", 2);
  }
};

TEST_F(FavouritePicker, OkWaitsForAFolderAndADoubleClickChoosesOne) {
  FavouritePickerDialog dialog(stores(), nullptr);
  EXPECT_EQ(dialog.windowTitle(), "收藏信息");
  // The picker's tree is found by the object name FavouritesTree sets, and it holds the folders
  // before the dialog is shown.
  auto* tree = dialog.findChild<FavouritesTree*>(QStringLiteral("trvFav"));
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(Outline(*tree), "我的收藏(0)[客户(0)[老客户(2) ] ] ");
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

  MessageBox::ClearLastText();
  // OK with no folder selected does nothing: no message, and the dialog stays open.
  ClickOk(dialog);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(MessageBox::LastText().isEmpty());

  QTreeWidgetItem* item = ItemOf(*tree, 3);
  const QPoint point = tree->visualItemRect(item).center();
  // The click selects folder 3 first; the double click at the same point then accepts and closes
  // with it.
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, point);
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, point);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.ChosenFolder(), 3);
  // Choosing a folder leaves the store as it was.
  EXPECT_EQ(records::FindFolder(stores(), 3)->parentId, 2);
}

TEST_F(FavouritePicker, OkTakesTheSelectedFolder) {
  FavouritePickerDialog dialog(stores(), nullptr);
  dialog.show();
  auto* tree = dialog.findChild<FavouritesTree*>(QStringLiteral("trvFav"));
  // Setting the current item without a mouse is enough for OK to accept.
  tree->setCurrentItem(ItemOf(*tree, 1));
  ClickOk(dialog);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.ChosenFolder(), 1);
}

}  // namespace
}  // namespace qorvane::ui
