// The main window's customer-management side: the result list's own commands, the detail
// panel, the view modes, the favourites and the maintenance of the stored records.

#include <QAbstractItemView>
#include <QAction>
#include <QDate>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>
#include <filesystem>
#include <numeric>

#include "app/ui/MainWindow.h"
#include "base/Strings.h"
#include "base/ui/AppIcons.h"
#include "base/ui/FileDialog.h"
#include "base/ui/MessageBox.h"
#include "base/ui/WaitCursor.h"
#include "harvest/ui/ResultListModel.h"
#include "records/FavouriteFolders.h"
#include "records/FavouriteRecords.h"
#include "records/export/ContactLists.h"
#include "records/maintenance/EngineReset.h"
#include "records/maintenance/StoreCompaction.h"
#include "records/ui/DuplicateFilterWizard.h"
#include "records/ui/ExportDialog.h"
#include "records/ui/FavouriteFolderDialog.h"
#include "records/ui/FavouritePickerDialog.h"
#include "records/ui/FavouritesTree.h"
#include "records/ui/FormatRecordsDialog.h"
#include "records/ui/PagingBar.h"
#include "records/ui/QueryPanel.h"
#include "records/ui/RecordDetailPanel.h"
#include "store/EngineCatalogue.h"
#include "store/ui/EngineListModel.h"

namespace qorvane::ui {
namespace {

// Builds and runs the main window's customer-management side: the record, favourite and
// maintenance commands, the result table with its paging bar, the switch between the search and
// management views, and the favourite folders. Records reach the result table through
// RecordBrowser, which lists an engine's, a folder's or a query's records a page at a time on the
// company store. lastRecordRow_ tracks the row shown in the detail panel and is reset to -1
// whenever the list is refilled or records move. Management mode is simply whether the detail tab
// is visible. GroupOpened and ShowModeChecks keep the group bar, the view checks and the visible
// tabs in step. Most maintenance commands do nothing while a search runs; clearing and resetting
// then reload the affected engine rows and relist the stored records.
constexpr const char* kListingEngine = "正在查询公司信息";
constexpr const char* kNoManagementWhileSearching = "正在搜索中，不能切换到客户管理模式";
constexpr const char* kNotStoredYet =
    "该数据可能搜索出来了但还未保存,请点击点击上面的引擎列表中提取您需要的数据!";
constexpr const char* kTakeOutQuestion = "确定要从收藏夹中删除吗？";
constexpr const char* kManagementFirst = "请先切换到[客户管理]模式";
constexpr const char* kSystemFolder = "该分类为系统分类，不能删除";
constexpr const char* kPutIntoFolder = "收藏这条信息(&F)";
constexpr const char* kMoveToFolder = "移动该信息到...";
constexpr const char* kResetAllQuestion = "您确定重置当前类别所有引擎吗？";
constexpr const char* kCompactQuestion =
    "压缩数据库将回收被已删除数据占用的磁盘空间，确实要压缩吗?";
constexpr const char* kNoCompanion = "当前目录找不到综合查询模板，请更新程序";

// Every result column starts at this width, except the number column, which gets 64.
constexpr int kResultColumnWidth = 100;
struct ColumnWidth {
  int column;
  int width;
};
// The long texts get room enough to be read without widening the column first.
constexpr ColumnWidth kWideResultColumns[] = {
    {harvest::kColName, 220},  {harvest::kColAddress, 220},  {harvest::kColBusiness, 180},
    {harvest::kColEmail, 160}, {harvest::kColHomePage, 160}, {harvest::kColIntro, 200},
    {harvest::kColSource, 220}};

// Converts a std::string to a QString; used for the messages built from store results.
QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Building

void MainWindow::BuildRecordActions() {
  actClearData_ = Command("清空数据(&R)", "actClearData", true);
  connect(actClearData_, &QAction::triggered, this, &MainWindow::ClearEngineData);
  actResetAll_ = Command("全部清空(&A)", "actResetAll", true);
  connect(actResetAll_, &QAction::triggered, this, &MainWindow::ResetAllEngines);
  actCompact_ = Command("压缩数据库(&C)", "actCompact", true);
  connect(actCompact_, &QAction::triggered, this, &MainWindow::CompactStore);
  actExportData_ = Command("导出数据(&E)", "actExportData", true);
  tbExportData_ = Command("导出数据", "tbExportData", true);
  tbExportData_->setIcon(ThemedIcon("document-save-as", QStyle::SP_DialogSaveButton));
  // The menu item and the toolbar button trigger the same slot.
  for (QAction* exporting : {actExportData_, tbExportData_}) {
    connect(exporting, &QAction::triggered, this, &MainWindow::ExportRecords);
  }
  struct ContactCommand {
    const char* caption;
    const char* name;
    records::ContactList list;
  };
  // The access keys of the mobile and custom lists differ from the e-mail list's (&M).
  constexpr ContactCommand kContactCommands[] = {
      {"导出邮件列表(&M)", "actExportMail", records::ContactList::Email},
      {"导出电话列表(&P)", "actExportPhone", records::ContactList::Tel},
      {"导出传真列表(&F)", "actExportFax", records::ContactList::Fax},
      {"导出手机号码列表(&O)", "actExportMobile", records::ContactList::Mobile},
      {"导出自定义信息(&U)", "actExportCustom", records::ContactList::Custom}};
  // Each action carries its ContactList in its lambda as an int. WriteContactList casts it back.
  for (const ContactCommand& command : kContactCommands) {
    QAction* action = Command(command.caption, command.name, true);
    connect(action, &QAction::triggered, this,
            [this, list = command.list] { WriteContactList(static_cast<int>(list)); });
    contactListActions_.append(action);
  }
  actFilterDuplicates_ = Command("过滤重复数据(&D)", "actFilterDuplicates", true);
  tbFilter_ = Command("过滤", "tbFilter", true);
  tbFilter_->setIcon(ThemedIcon("edit-clear-all", QStyle::SP_DialogResetButton));
  for (QAction* filter : {actFilterDuplicates_, tbFilter_}) {
    connect(filter, &QAction::triggered, this, &MainWindow::FilterDuplicates);
  }
  actFormatRecords_ = Command("格式化记录(&R)", "actFormatRecords", true);
  connect(actFormatRecords_, &QAction::triggered, this, &MainWindow::FormatRecords);
  actMailMerge_ = Command("群发邮件(&G)", "actMailMerge", true);
  connect(actMailMerge_, &QAction::triggered, this, &MainWindow::StartMailMerge);
  actDoNotContact_ = Command("加入不联系名单(&B)", "actDoNotContact", true);
  connect(actDoNotContact_, &QAction::triggered, this, &MainWindow::AddRecordToDoNotContact);
  actQuery_ = Command("综合查询(&S)", "actQuery", true);
  tbQuery_ = Command("查询", "tbQuery", true);
  tbQuery_->setIcon(ThemedIcon("system-search", QStyle::SP_FileDialogContentsView));
  for (QAction* query : {actQuery_, tbQuery_}) {
    connect(query, &QAction::triggered, this, &MainWindow::StartCompanionQuery);
  }
  actAddFavourite_ = Command(kPutIntoFolder, "actAddFavourite", true);
  actAddFavourite_->setIcon(ThemedIcon("bookmark-new", QStyle::SP_DialogSaveButton));
  actAddFavourite_->setToolTip(QStringLiteral("收藏该信息"));
  connect(actAddFavourite_, &QAction::triggered, this, &MainWindow::PutSelectedIntoFolder);
  actRemoveFavourite_ = Command("从收藏夹中删除(&D)", "actRemoveFavourite", true);
  connect(actRemoveFavourite_, &QAction::triggered, this, &MainWindow::TakeSelectedOutOfFavourites);
  actNewFavFolder_ = Command("新建分类(&N)", "actNewFavFolder", true);
  connect(actNewFavFolder_, &QAction::triggered, this, &MainWindow::NewFavouriteFolder);
  actEditFavFolder_ = Command("修改分类(&M)", "actEditFavFolder", true);
  connect(actEditFavFolder_, &QAction::triggered, this, &MainWindow::RenameFavouriteFolder);
  // (&D) already takes records out of the favourites in the same menu.
  actDeleteFavFolder_ = Command("删除分类(&R)", "actDeleteFavFolder", true);
  connect(actDeleteFavFolder_, &QAction::triggered, this, &MainWindow::DeleteFavouriteFolder);
  // The two view actions only change the group bar's index. The actual switch happens in
  // GroupOpened.
  dxViewSearch_ = Command("企业名录搜索模式", "dxViewSearch", true);
  connect(dxViewSearch_, &QAction::triggered, this,
          [this] { groupBar_->setCurrentIndex(kSearchGroup); });
  dxViewGL_ = Command("客户管理模式", "dxViewGL", true);
  connect(dxViewGL_, &QAction::triggered, this,
          [this] { groupBar_->setCurrentIndex(kManagementGroup); });
  // Both actions are checkable and start with search checked. After each group change,
  // ShowModeChecks sets the pair together so exactly one stays checked.
  for (QAction* mode : {dxViewSearch_, dxViewGL_}) {
    mode->setCheckable(true);
  }
  dxViewSearch_->setChecked(true);
}

void MainWindow::BuildRecordMenus(QMenu* favourites, QMenu* view) {
  favourites->addActions({actAddFavourite_, actRemoveFavourite_});
  favourites->addSeparator();
  favourites->addActions({actNewFavFolder_, actEditFavFolder_, actDeleteFavFolder_});
  view->addActions({dxViewSearch_, dxViewGL_});

  // The context menu reuses the favourite actions, so their text and state are the same as in the
  // favourites menu.
  resultMenu_ = new QMenu(this);
  resultMenu_->setObjectName(QStringLiteral("pmResult"));
  resultMenu_->addActions({actAddFavourite_, actRemoveFavourite_});
  resultMenu_->addSeparator();
  resultMenu_->addActions({actMailMerge_, actDoNotContact_});
}

QWidget* MainWindow::BuildResultPage() {
  resultView_ = new QTableView(this);
  resultView_->setObjectName(QStringLiteral("lsvResult"));
  resultView_->setModel(resultModel_);
  resultView_->setSelectionBehavior(QAbstractItemView::SelectRows);
  resultView_->verticalHeader()->hide();
  // Row height is the font height plus 8 pixels of padding.
  resultView_->verticalHeader()->setDefaultSectionSize(resultView_->fontMetrics().height() + 8);
  resultView_->setWordWrap(false);
  for (int column = 0; column < harvest::kResultColumnCount; ++column) {
    resultView_->setColumnWidth(column, column == harvest::kColNumber ? 64 : kResultColumnWidth);
  }
  // This runs after the default widths, so these entries override them.
  for (const ColumnWidth& wide : kWideResultColumns) {
    resultView_->setColumnWidth(wide.column, wide.width);
  }
  connect(resultModel_, &ResultListModel::RowsShown, this, [this] {
    // scrollPending_ is used once: the next rows shown scroll to the bottom, and later pages do
    // not.
    if (scrollPending_) {
      scrollPending_ = false;
      resultView_->scrollToBottom();
    }
  });
  // A refilled list shows no record in the detail panel until one is chosen again.
  connect(resultModel_, &QAbstractItemModel::modelReset, this, [this] { lastRecordRow_ = -1; });
  // Selecting a different row is what fills the detail panel (see RecordRowChanged).
  connect(resultView_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &MainWindow::RecordRowChanged);
  connect(resultView_, &QAbstractItemView::doubleClicked, this, &MainWindow::OpenRecordSource);
  QHeaderView* header = resultView_->horizontalHeader();
  header->setSectionsClickable(true);
  // Clicking a header sorts by that column and always shows an ascending indicator.
  connect(header, &QHeaderView::sectionClicked, this, &MainWindow::SortResultColumn);
  resultView_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(resultView_, &QWidget::customContextMenuRequested, this, &MainWindow::ShowResultMenu);

  auto* tools = new QWidget(this);
  auto* toolsLayout = new QHBoxLayout(tools);
  toolsLayout->setContentsMargins(2, 0, 2, 0);
  auto* addFavourite = new QToolButton(tools);
  addFavourite->setObjectName(QStringLiteral("btnAddFavourite"));
  addFavourite->setDefaultAction(actAddFavourite_);
  addFavourite->setToolButtonStyle(Qt::ToolButtonIconOnly);
  toolsLayout->addWidget(addFavourite);
  toolsLayout->addStretch();

  pagingBar_ = new PagingBar(this);
  // The paging bar is created first because the browser is handed a reference to it. The browser
  // uses the company store, with this window as its RecordListHost.
  recordBrowser_ = new RecordBrowser(state_.stores.Db(store::StoreId::Company),
                                     static_cast<RecordListHost&>(*this), *pagingBar_, this);
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(tools);
  layout->addWidget(resultView_, 1);
  layout->addWidget(pagingBar_);
  return page;
}

// ---------------------------------------------------------------------------------------
// Listing and the view modes

void MainWindow::ShowRecordRows(std::vector<std::vector<std::string>> rows) {
  // The rows are moved into the result model, which shows them as stored records.
  resultModel_->ShowStoredRows(std::move(rows));
}

void MainWindow::EngineSelected(QTableView* view) {
  if (IsSearching()) {
    return;
  }
  const QModelIndexList rows = view->selectionModel()->selectedRows();
  if (rows.isEmpty()) {
    return;
  }
  // The engine views show their models through a sort proxy, so the selected row is mapped back to
  // the source row before it indexes the engine list.
  const auto* sorted = static_cast<const QSortFilterProxyModel*>(view->model());
  const int row = sorted->mapToSource(rows.front()).row();
  const std::pair<const QTableView*, int> selected{view, row};
  // Reselecting the row already listed does nothing, so the current page stays. The view is part
  // of the pair, so row 3 on the keyword tab still lists after row 3 on the category tab.
  if (listedEngineRow_ == selected) {
    return;
  }
  EngineListModel* model = view == keywordEngineView_ ? keywordModel_ : categoryModel_;
  const std::vector<store::EngineRow>& engines = model->List().Rows();
  // An out-of-range row is ignored before it is remembered, so listedEngineRow_ only ever holds a
  // row that was listed.
  if (row < 0 || static_cast<std::size_t>(row) >= engines.size()) {
    return;
  }
  listedEngineRow_ = selected;
  ShowStatus(kListingEngine, 0);
  // The engine's records are listed from page 1, and the favourite command text is updated to
  // match the listing.
  recordBrowser_->List(
      records::RecordSource::Engine(engines[static_cast<std::size_t>(row)].engine.ID), 1);
  UpdateRecordCommands();
}

void MainWindow::ListQuery() {
  // queryShown_ keeps what List returns. ExportRecords checks it before it takes the query as a
  // preset.
  queryShown_ = recordBrowser_->List(records::RecordSource::Query(queryPanel_->Query()), 1);
  UpdateRecordCommands();
}

void MainWindow::GroupOpened(int index) {
  // Opening the favourites group also enters management mode, because a folder lists into the
  // detail view.
  if (index == kSearchGroup) {
    ShowSearchView();
  } else if ((index == kManagementGroup || index == kFavouritesGroup) && !InManagementMode()) {
    // A folder lists into the detail view: the favourites open customer management too.
    if (IsSearching()) {
      MessageBox::Information(this, QString::fromUtf8(kNoManagementWhileSearching));
      // The group bar's signals are blocked while the previous group is restored, so restoring it
      // does not signal another group change.
      const QSignalBlocker quiet(groupBar_);
      groupBar_->setCurrentIndex(openGroup_);
      ShowModeChecks();
      return;
    }
    ShowManagementView();
  }
  // openGroup_ is the group to go back to when a later switch is refused.
  openGroup_ = index;
  ShowModeChecks();
}

bool MainWindow::InManagementMode() const {
  // Management mode is read from the tabs themselves, so no separate flag can fall out of step
  // with them.
  return enginePages_->isTabVisible(kDetailTab);
}

void MainWindow::ShowSearchView() {
  // An engine list already shown stays: a search started from it searches that list.
  const int current = enginePages_->currentIndex();
  // For example, with the keyword tab visible and current, a return to search mode keeps it. From
  // the detail tab, the view falls back to the category tab.
  const bool engineListShown =
      (current == kCategoryTab || current == kKeywordTab) && enginePages_->isTabVisible(current);
  enginePages_->setTabVisible(kCategoryTab, true);
  enginePages_->setTabVisible(kKeywordTab, true);
  enginePages_->setTabVisible(kDetailTab, false);
  enginePages_->setTabVisible(kQueryTab, false);
  if (!engineListShown) {
    enginePages_->setCurrentIndex(kCategoryTab);
  }
}

void MainWindow::ShowManagementView() {
  // The detail tab is made visible and current before the engine tabs are hidden, so the current
  // tab is never one that is being hidden.
  enginePages_->setTabVisible(kDetailTab, true);
  enginePages_->setCurrentIndex(kDetailTab);
  enginePages_->setTabVisible(kCategoryTab, false);
  enginePages_->setTabVisible(kKeywordTab, false);
}

void MainWindow::ShowModeChecks() {
  const bool management = InManagementMode();
  dxViewSearch_->setChecked(!management);
  dxViewGL_->setChecked(management);
}

void MainWindow::ShowQueryPanel() {
  // The query tab is shown on demand, and ShowSearchView hides it again.
  enginePages_->setTabVisible(kQueryTab, true);
  enginePages_->setCurrentIndex(kQueryTab);
}

// ---------------------------------------------------------------------------------------
// The result list

void MainWindow::RecordRowChanged(const QModelIndex& current) {
  // An invalid index, or the row already shown, changes nothing.
  if (!current.isValid() || current.row() == lastRecordRow_) {
    return;
  }
  lastRecordRow_ = current.row();
  // Outside management mode the row is still recorded, but the detail panel is not filled.
  if (InManagementMode()) {
    enginePages_->setCurrentIndex(kDetailTab);
    detailPanel_->ShowRecord(resultModel_->RowCells(current.row()));
  }
}

void MainWindow::OpenRecordSource(const QModelIndex& index) {
  const std::vector<std::string> cells = resultModel_->RowCells(index.row());
  // A short row, or a source that does not start with "http" (both http and https do), is not
  // opened.
  if (cells.size() <= harvest::kColSource) {
    return;
  }
  const std::string& address = cells[harvest::kColSource];
  if (!address.starts_with("http")) {
    return;
  }
  OpenWebAddress(address);
}

void MainWindow::OpenSourceLink(const QString& address) {
  // An empty link is ignored.
  if (!address.isEmpty()) {
    OpenWebAddress(address.toStdString());
  }
}

void MainWindow::SortResultColumn(int column) {
  // Sorting is always ascending here; a second click on the same column does not reverse it.
  resultModel_->SortByColumn(column);
  resultView_->horizontalHeader()->setSortIndicatorShown(true);
  resultView_->horizontalHeader()->setSortIndicator(column, Qt::AscendingOrder);
}

void MainWindow::ShowResultMenu(const QPoint& position) {
  // The click position is in viewport coordinates, so it is mapped to the screen from the
  // viewport, not from the table.
  resultMenu_->popup(resultView_->viewport()->mapToGlobal(position));
}

void MainWindow::UpdateRecordCommands() {
  actAddFavourite_->setText(
      QString::fromUtf8(recordBrowser_->ListsFolder() ? kMoveToFolder : kPutIntoFolder));
}

void MainWindow::StartCompanionQuery() {
  // The program path joins the application directory and the configured name with no separator
  // added. is_regular_file reports through error instead of throwing, so a missing file or a
  // failed check both lead to the warning.
  const std::string program = state_.appDir + state_.config.companionProgram;
  std::error_code error;
  if (!std::filesystem::is_regular_file(program, error)) {
    MessageBox::Warning(this, QString::fromUtf8(kNoCompanion));
    return;
  }
  if (!launcher_.Start(program)) {
    MessageBox::Warning(this, QStringLiteral("无法启动综合查询程序：%1").arg(Q(program)));
  }
}

// ---------------------------------------------------------------------------------------
// Favourites

void MainWindow::FolderChosen(std::int64_t folderId) {
  // Listing a folder is refused while a search runs or while the current engine list is still
  // filling.
  if (IsSearching() || state_.CurrentEngineList().IsFilling()) {
    return;
  }
  if (InManagementMode()) {
    enginePages_->setCurrentIndex(kDetailTab);
  }
  lastRecordRow_ = -1;
  ShowStatus(kListingEngine, 0);
  recordBrowser_->List(records::RecordSource::Folder(folderId), 1);
  UpdateRecordCommands();
  // The first row is selected and the table gets focus, which fills the detail panel through
  // RecordRowChanged.
  if (resultModel_->rowCount() > 0) {
    resultView_->setCurrentIndex(resultModel_->index(0, 0));
    resultView_->setFocus();
  }
}

std::vector<int> MainWindow::SelectedResultRows() const {
  std::vector<int> rows;
  // These rows index the result model directly, since the table shows resultModel_ without a
  // proxy.
  for (const QModelIndex& index : resultView_->selectionModel()->selectedRows()) {
    rows.push_back(index.row());
  }
  return rows;
}

std::vector<std::int64_t> MainWindow::StoredIdsOf(const std::vector<int>& rows) const {
  std::vector<std::int64_t> ids;
  for (const int row : rows) {
    const std::vector<std::string> cells = resultModel_->RowCells(row);
    // Rows whose record-id cell is missing or does not parse are skipped, so there may be fewer
    // ids than rows. Three selected rows with one unparsable id give two ids.
    if (cells.size() > harvest::kColRecordId) {
      if (const std::optional<std::int64_t> id = text::ParseInteger(cells[harvest::kColRecordId])) {
        ids.push_back(*id);
      }
    }
  }
  return ids;
}

void MainWindow::PutSelectedIntoFolder() {
  const std::vector<int> rows = SelectedResultRows();
  if (rows.empty()) {
    return;
  }
  const std::vector<std::int64_t> ids = StoredIdsOf(rows);
  // Only when none of the selected rows has a stored id does the user get kNotStoredYet.
  if (ids.empty()) {
    Notify(kNotStoredYet);
    return;
  }
  FavouritePickerDialog picker(state_.stores, this);
  if (picker.exec() != QDialog::Accepted) {
    return;
  }
  // If storing fails, a warning is shown and the table is left as it was.
  try {
    records::PutIntoFolder(state_.stores, picker.ChosenFolder(), ids);
  } catch (const std::exception& error) {
    MessageBox::Warning(this, QString::fromUtf8(error.what()));
    return;
  }
  // Rows leave the view only when a folder is listed. Another listing keeps them, since they are
  // still in it.
  if (recordBrowser_->ListsFolder()) {
    RecordsMoved(rows);
  }
}

void MainWindow::TakeSelectedOutOfFavourites() {
  const std::vector<int> rows = SelectedResultRows();
  // The question defaults to No, so the records stay unless removal is confirmed.
  if (rows.empty() ||
      !MessageBox::Question(this, QString::fromUtf8(kTakeOutQuestion), MessageBox::Answer::No)) {
    return;
  }
  const std::vector<std::int64_t> ids = StoredIdsOf(rows);
  try {
    records::TakeOutOfFavourites(state_.stores, ids);
  } catch (const records::FavouritesError& refusal) {
    Notify(refusal.what());
    return;
  } catch (const std::exception& error) {
    MessageBox::Warning(this, QString::fromUtf8(error.what()));
    return;
  }
  RecordsMoved(rows);
}

void MainWindow::RecordsMoved(const std::vector<int>& rows) {
  // A folder listing is relisted from the store. Any other listing just drops the moved rows from
  // the model.
  lastRecordRow_ = -1;
  if (recordBrowser_->ListsFolder()) {
    recordBrowser_->Relist();
  } else {
    resultModel_->RemoveStoredRows(rows);
  }
}

bool MainWindow::FolderCommandAllowed() {
  if (!InManagementMode()) {
    MessageBox::Information(this, QString::fromUtf8(kManagementFirst));
    return false;
  }
  // With no folder selected the command returns false without a message. Outside management mode,
  // the user is told to switch first.
  return favouritesTree_->SelectedFolder().has_value();
}

void MainWindow::NewFavouriteFolder() {
  if (!FolderCommandAllowed()) {
    return;
  }
  // The new folder is created under the selected folder, and on acceptance it is added to the tree
  // under it.
  FavouriteFolderDialog dialog(state_.stores, favouritesTree_->SelectedFolder()->id, this);
  if (dialog.exec() == QDialog::Accepted) {
    favouritesTree_->AddUnderSelected(dialog.CreatedFolder());
  }
}

void MainWindow::RenameFavouriteFolder() {
  if (!FolderCommandAllowed()) {
    return;
  }
  FavouriteFolderDialog dialog(state_.stores, *favouritesTree_->SelectedFolder(), this);
  if (dialog.exec() == QDialog::Accepted) {
    favouritesTree_->RenameSelected(dialog.FolderName());
  }
}

void MainWindow::DeleteFavouriteFolder() {
  if (!FolderCommandAllowed()) {
    return;
  }
  if (!favouritesTree_->SelectedIsUserFolder()) {
    MessageBox::Information(this, QString::fromUtf8(kSystemFolder));
    return;
  }
  // Deleting defaults to No. Only user folders reach this question.
  if (!MessageBox::Question(this, Q(std::string(records::DeleteFolderQuestion())),
                            MessageBox::Answer::No)) {
    return;
  }
  try {
    records::DeleteFolder(state_.stores, favouritesTree_->SelectedFolder()->id);
  } catch (const std::exception& error) {
    MessageBox::Information(this, QString::fromUtf8(error.what()));
    return;
  }
  // The tree loses the folder only after the store has deleted it.
  favouritesTree_->RemoveSelected();
}

// ---------------------------------------------------------------------------------------
// Maintenance of the stored records

records::CleaningRange MainWindow::CleaningPresets(bool keywordEnginesAsCategory) const {
  // Off the two engine tabs the default range is returned, with no engine or category set.
  records::CleaningRange presets;
  const int tab = enginePages_->currentIndex();
  if (tab != kCategoryTab && tab != kKeywordTab) {
    return presets;
  }
  // On the two engine tabs the engine list shown is the current one.
  const store::EngineList& engines =
      tab == kKeywordTab ? state_.keywordEngines : state_.categoryEngines;
  // A selected engine row sets engineId. With no selection it keeps its default.
  if (const int row = SelectedEngineRow(); row >= 0) {
    presets.engineId = engines.Rows()[static_cast<std::size_t>(row)].engine.ID;
  }
  if (tab == kKeywordTab) {
    // Export and formatting pass true, so on the keyword tab both category ids become -1. The
    // duplicate filter passes false and leaves them at their defaults.
    if (keywordEnginesAsCategory) {
      presets.regionId = presets.industryId = -1;
    }
  } else if (const store::CategoryNode* node = SelectedNode()) {
    (node->record.CategoryKind == store::kKindIndustry ? presets.industryId : presets.regionId) =
        node->record.id;
  }
  return presets;
}

void MainWindow::FilterDuplicates() {
  if (IsSearching()) {
    return;
  }
  DuplicateFilterWizard wizard(state_.stores, CleaningPresets(false), this);
  wizard.exec();
  // Engine counts are reloaded only when the wizard removed at least one record.
  if (wizard.Result().removed > 0) {
    ShowEngineCountsAgain();
  }
}

void MainWindow::ExportRecords() {
  if (IsSearching()) {
    return;
  }
  const records::CleaningRange range = CleaningPresets(true);
  ExportPresets presets;
  presets.engineId = range.engineId;
  // The category preset is ordered industry first, then region.
  presets.category = {range.industryId, range.regionId};
  // The listed query becomes a preset only when the query tab is current and the last query
  // listing succeeded.
  if (queryShown_ && enginePages_->currentIndex() == kQueryTab && recordBrowser_->Listed()) {
    presets.query = recordBrowser_->Listed()->query;
  }
  // Today's date is passed as ISO text, in yyyy-MM-dd form.
  presets.today = Today().toString(Qt::ISODate).toStdString();
  ExportDialog dialog(state_.stores, std::move(presets), this);
  dialog.exec();
}

void MainWindow::WriteContactList(int list) {
  const std::optional<records::RecordSource>& listed = recordBrowser_->Listed();
  if (!listed) {
    Notify("请先在引擎列表、收藏夹或查询中列出要导出的记录");
    return;
  }
  const QString path =
      FileDialog::GetSaveFileName(this, QStringLiteral("文本文件(*.txt)|*.txt"), QString(), "txt");
  if (path.isEmpty()) {
    return;
  }
  try {
    const records::ContactListOutcome outcome = records::WriteContactList(
        state_.stores.Db(store::StoreId::Company), *listed, static_cast<records::ContactList>(list),
        state_.settings.exportFormat, path.toStdString());
    // A list that was written reports its line count and path; otherwise the outcome's reason is
    // shown.
    Notify(outcome.Written()
               ? "已导出 " + std::to_string(outcome.lines) + " 行：" + path.toStdString()
               : outcome.reason);
  } catch (const std::exception& error) {
    MessageBox::Warning(this, QString::fromUtf8(error.what()));
  }
}

void MainWindow::FormatRecords() {
  if (IsSearching()) {
    return;
  }
  FormatRecordsDialog dialog(state_.stores, CleaningPresets(true), this);
  dialog.exec();
  // Only stored rows are relisted, and only after at least one record was rewritten. A search's
  // rows on screen are left alone.
  if (dialog.Result().written > 0 && resultModel_->ShowsStoredRows()) {
    recordBrowser_->Relist();
  }
}

void MainWindow::ClearEngineData() {
  const int row = SelectedEngineRow();
  if (row < 0 || IsSearching()) {
    return;
  }
  // The wait cursor lasts until the function returns, including the refresh.
  const WaitCursor waiting;
  const int engineId = state_.CurrentEngineList().Rows()[static_cast<std::size_t>(row)].engine.ID;
  const records::ResetResult result = records::ClearEngine(state_.stores, engineId);
  // A refusal is shown, but the row is still reloaded, so its count matches the store either way.
  if (!result.Done()) {
    MessageBox::Warning(this, Q(result.refusal));
  }
  ShowMaintenanceDone({row});
}

void MainWindow::ResetAllEngines() {
  if (IsSearching() ||
      !MessageBox::Question(this, QString::fromUtf8(kResetAllQuestion), MessageBox::Answer::No)) {
    return;
  }
  const WaitCursor waiting;
  records::ResetResult result;
  // On the keyword page every keyword engine is reset. On the category page the selected node is
  // reset, and a node with id 0 is left alone without a message.
  if (state_.currentPage == app::EnginePage::Keyword) {
    result = records::ResetKeywordEngines(state_.stores);
  } else {
    const store::CategoryNode* node = SelectedNode();
    if (node == nullptr || node->record.id == 0) {
      return;
    }
    result = records::ResetCategory(state_.stores, node->record);
  }
  // A reset that is not done shows nothing and refreshes nothing.
  if (!result.Done()) {
    return;
  }
  ShowEngineCountsAgain();
}

void MainWindow::ShowEngineCountsAgain() {
  // Every row of the current list is refreshed. A list of 3 engines gives rows {0, 1, 2}.
  std::vector<int> rows(static_cast<std::size_t>(state_.CurrentEngineList().Count()));
  std::iota(rows.begin(), rows.end(), 0);
  ShowMaintenanceDone(rows);
}

void MainWindow::ShowMaintenanceDone(const std::vector<int>& engineRows) {
  store::EngineList& list = state_.CurrentEngineList();
  EngineListModel* model = CurrentEngineModel();
  for (const int row : engineRows) {
    // Each row's engine is reloaded by id. A row whose engine no longer loads keeps its old
    // contents.
    const int id = list.Rows()[static_cast<std::size_t>(row)].engine.ID;
    if (std::optional<store::Engine> engine = store::LoadEngine(
            state_.stores, id, list.IsKeywordList(), state_.config.engineFieldKey)) {
      list.Refresh(row, std::move(*engine));
      model->RowChanged(row);
    }
  }
  // The detail panel's row is dropped, because the listing below is rebuilt.
  lastRecordRow_ = -1;
  if (resultModel_->ShowsStoredRows()) {
    recordBrowser_->Relist();
  } else {
    // The search's rows are saved; what the store holds now is listed from the engines.
    resultModel_->ShowStoredRows({});
  }
}

void MainWindow::CompactStore() {
  if (IsSearching() ||
      !MessageBox::Question(this, QString::fromUtf8(kCompactQuestion), MessageBox::Answer::Yes)) {
    return;
  }
  // The wait cursor is scoped to the compaction alone, so it is gone before any message box
  // appears.
  records::CompactionResult result;
  {
    const WaitCursor waiting;
    result = records::CompactCompanyStore(state_.stores);
  }
  if (!result.Done()) {
    MessageBox::Warning(this, QStringLiteral("数据库未压缩，保持原样：%1").arg(Q(result.failure)));
    return;
  }
  // Sizes are shown in whole kilobytes, truncated: 5,000,000 bytes shows as 4882 KB.
  ShowStatus(QStringLiteral("数据库已压缩：%1 KB → %2 KB")
                 .arg(result.bytesBefore / 1024)
                 .arg(result.bytesAfter / 1024)
                 .toStdString(),
             0);
}

}  // namespace qorvane::ui
