/*
 * Builds and runs the main window of an engine-driven record search: the constructor creates every
 * action, the menus and tool bar that reuse them, the central splitters (category tree, engine
 * list tabs, result page, debug log) and the status bar, and only then does CreateWindowState run
 * start-up. A search controller exists only when start-up reports Ready, and every search command
 * checks for it first. The category tree chooses which engine list state_ holds and the models
 * show. Selection and focus in the two engine views, gated by searchIdle_, decide which commands
 * are enabled. While a search runs, the window receives its progress, save and end events through
 * the methods in the Search section, which keep the views and searchIdle_ in step.
 */
#include "app/ui/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/Countdown.h"
#include "app/SearchSettingsOf.h"
#include "app/StoreWritability.h"
#include "app/ui/NetworkMonitor.h"
#include "app/ui/NotificationWindow.h"
#include "app/ui/TipStripWindow.h"
#include "app/ui/UpdateCheck.h"
#include "app/ui/WindowLayout.h"
#include "base/ui/AppIcons.h"
#include "base/ui/MessageBox.h"
#include "engines/ui/EngineFileActions.h"
#include "harvest/ui/ResultListModel.h"
#include "records/RecordSource.h"
#include "records/ui/FavouritesTree.h"
#include "records/ui/PagingBar.h"
#include "records/ui/QueryPanel.h"
#include "records/ui/RecordDetailPanel.h"
#include "store/CategoryCommands.h"
#include "store/EngineCatalogue.h"
#include "store/EngineCommands.h"
#include "store/ui/CategoryDialog.h"
#include "store/ui/CategoryTreeFilter.h"
#include "store/ui/CategoryTreeItems.h"
#include "store/ui/EngineListModel.h"
#include "store/ui/EngineSortProxy.h"
#include "store/ui/MoveEngineDialog.h"

namespace qorvane::ui {
namespace {

// Caption of the debug command while debug mode is off; kDebugOff replaces it while debug mode is
// on.
constexpr const char* kDebugOn = "切换到调试模式";
constexpr const char* kDebugOff = "切换到正常模式";
// Shown by TreeChanged when a category change is refused because a search is running.
constexpr const char* kTreeLocked = "搜索过程中，请不要改变分类";
// Shown when the controller reports that the current list has no engine left to search.
constexpr const char* kNothingToSearch = "没有待搜索的引擎，请先重置引擎的搜索状态";
constexpr const char* kDeleteEngineQuestion = "您确定要删除该记录吗?";
constexpr const char* kDeleteCategoryQuestion =
    "删除分类将删除该分类下的所有引擎及公司信息, 您确定要删除吗？";
// A long debug session keeps its latest lines only, so the log never eats the memory.
constexpr int kDebugLogLines = 5000;
// Minimum widths, in pixels, of status panels 0, 1 and 2; panel 1 also carries the save's progress
// bar.
constexpr int kGeneralPanelWidth = 160;
constexpr int kProgressPanelWidth = 50;
constexpr int kCountPanelWidth = 160;

// Converts through QString::fromStdString, which reads the bytes as UTF-8.
QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

// The build order matters: BuildActions must come before BuildMenus and BuildToolBars, which only
// add the action pointers it set. BuildCentre must come before CreateWindowState, which fills
// keywordEdit_, regionBox_, debugLog_ and the trees.
MainWindow::MainWindow(std::string appDir, app::ProgramLauncher& launcher, const Clock& clock,
                       app::PowerActions& power, QWidget* parent)
    : QMainWindow(parent), clock_(clock), launcher_(launcher), power_(power), owner_(this) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QString::fromLatin1(kProductTitle));
  // The application directory goes into state_ before start-up and WarnOfUnwritableStores read it
  // from there.
  state_.appDir = std::move(appDir);
  // The file helper gets the window as its EngineListHost, together with references into state_,
  // so copy, paste, import and export work on the same lists the views show.
  engineFiles_ = std::make_unique<EngineFileActions>(
      static_cast<EngineListHost&>(*this), state_.stores, state_.categoryEngines,
      state_.engineCopySlot, state_.config.engineFieldKey);
  BuildActions();
  BuildMenus();
  BuildToolBars();
  BuildCentre();
  BuildStatusBar();
  CreateWindowState(launcher);
}

// The helper windows go first, then the controller, then the central widget.
MainWindow::~MainWindow() {
  // Every worker of every search, and the update check's and the network probe's, is joined
  // before the owner thread's context and the state they use go.
  delete updateCheck_;
  delete network_;
  delete tipStrip_;
  NotificationWindow::CloseAll();
  controller_.reset();
  // The views go while the lists they show are still there: a view being torn down may
  // still measure its rows.
  delete takeCentralWidget();
}

// Debug mode starts off with its log hidden. When start-up is not Ready, the message is shown, a
// conversion is started and the window stays without a controller: StartSearch then does nothing
// and closeEvent closes without shutdown or a layout save.
void MainWindow::CreateWindowState(app::ProgramLauncher& launcher) {
  state_.debugMode = false;
  debugLog_->hide();
  const app::StartupResult startup = app::RunStartup(state_);
  outcome_ = startup.outcome;
  if (outcome_ != app::StartupOutcome::Ready) {
    MessageBox::Information(this, Q(startup.message));
    app::StartConversion(startup, launcher);
    return;
  }
  // The controller gets the stores, the result list, the window itself, the clock and
  // state_.debugMode, which ToggleDebugMode flips later.
  controller_ = std::make_unique<harvest::SearchController>(
      harvest::SearchContext{owner_, state_.stores, results_, *this, clock_, state_.debugMode});
  setWindowTitle(Q(state_.caption));
  // An empty last key leaves the hint text the edit was built with.
  if (!state_.settings.lastKey.empty()) {
    keywordEdit_->setText(Q(state_.settings.lastKey));
  }
  // The region box is filled here but stays hidden, as BuildCentre left it.
  for (const std::string& item : state_.regionBox) {
    regionBox_->addItem(Q(item));
  }
  keywordModel_->Reload();
  FitEngineNames(*keywordEngineView_);
  FillCategoryTree();
  favouritesTree_->Reload(state_.stores);
  // The category page is set before UpdateIdleCommands, so its UpdateRowCommands reads the
  // category list.
  state_.currentPage = app::EnginePage::Category;
  UpdateIdleCommands();
  // The layout is restored after the lists are loaded, so FitEngineNames measures real names.
  RestoreWindowLayout();
  WarnOfUnwritableStores();
  ArmUpdateCheck();
  StartShell();
  ArmSchedule();
}

// Each restored engine view is refitted at once, so a stored name width narrower than the names is
// widened.
void MainWindow::RestoreWindowLayout() {
  const std::unique_ptr<QSettings> settings = OpenLayoutSettings();
  for (QSplitter* splitter : {centreSplitter_, rightSplitter_}) {
    RestoreLayout(*settings, *splitter);
  }
  RestoreLayout(*settings, *resultView_);
  for (QTableView* view : {categoryEngineView_, keywordEngineView_}) {
    RestoreLayout(*settings, *view);
    FitEngineNames(*view);
  }
}

// Example: with a chosen width of 120 and names needing 90, the column shrinks to 90 and is set
// back to 120; with names needing 200, it stays at 200.
void MainWindow::FitEngineNames(QTableView& view) {
  // Widened, never narrowed: a width the user chose stays while the names fit.
  const int name = static_cast<int>(store::EngineColumn::Name);
  const int chosen = view.columnWidth(name);
  view.resizeColumnToContents(name);
  if (view.columnWidth(name) < chosen) {
    view.setColumnWidth(name, chosen);
  }
}

// Saves the same splitters and views RestoreWindowLayout reads, so the two must change together.
void MainWindow::SaveWindowLayout() const {
  const std::unique_ptr<QSettings> settings = OpenLayoutSettings();
  for (const QSplitter* splitter : {centreSplitter_, rightSplitter_}) {
    SaveLayout(*settings, *splitter);
  }
  for (const QTableView* view : {categoryEngineView_, keywordEngineView_, resultView_}) {
    SaveLayout(*settings, *view);
  }
}

// Example: two unwritable paths A and B give the warning text followed by "A，B" and the closing
// sentence. The text appears in the label above the splitter and in the debug log.
void MainWindow::WarnOfUnwritableStores() {
  const std::vector<std::string> unwritable = app::UnwritableStorePaths(state_.appDir);
  if (unwritable.empty()) {
    return;
  }
  QStringList paths;
  for (const std::string& path : unwritable) {
    paths << Q(path);
  }
  // The program still runs, to look at what is stored; what a search finds cannot be kept.
  const QString text = QString::fromUtf8(app::kStoresNotWritable) +
                       paths.join(QStringLiteral("，")) + QStringLiteral("。搜索结果将无法保存。");
  storeWarning_->setText(text);
  storeWarning_->show();
  Log(text);
}

// ---------------------------------------------------------------------------------------
// Frame

QAction* MainWindow::Command(const char* caption, const char* name, bool available) {
  // The window is the action's parent and owns it.
  auto* action = new QAction(QString::fromUtf8(caption), this);
  action->setObjectName(QString::fromLatin1(name));
  // Commands whose window has not been built yet are shown, but disabled.
  action->setEnabled(available);
  return action;
}

// Menu and tool bar twins, such as actStart_ and tbSearch_, are separate actions wired to the same
// slot, so every enabling rule below sets both. The remaining actions used by the menus come from
// BuildAuthoringActions, BuildShellActions and BuildRecordActions.
void MainWindow::BuildActions() {
  actStart_ = Command("开始搜索(&B)", "actStart", true);
  // Starts disabled; UpdateIdleCommands enables the stop pair only while searchIdle_ is false.
  actStop_ = Command("停止搜索(&S)", "actStop", false);
  tbSearch_ = Command("搜索", "tbSearch", true);
  tbStop_ = Command("停止", "tbStop", false);
  for (QAction* start : {actStart_, tbSearch_}) {
    connect(start, &QAction::triggered, this, &MainWindow::StartSearch);
  }
  for (QAction* stop : {actStop_, tbStop_}) {
    connect(stop, &QAction::triggered, this, &MainWindow::StopSearch);
  }
  tbSearch_->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
  tbStop_->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
  actStart_->setShortcut(Qt::Key_F5);
  // Only while a search runs: the stop command is disabled otherwise.
  actStop_->setShortcut(Qt::Key_Escape);

  actDebug_ = Command(kDebugOn, "actDebug", true);
  connect(actDebug_, &QAction::triggered, this, &MainWindow::ToggleDebugMode);
  actExit_ = Command("退出(&E)", "actExit", true);
  tbExit_ = Command("退出", "tbExit", true);
  tbExit_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  for (QAction* exit : {actExit_, tbExit_}) {
    connect(exit, &QAction::triggered, this, &QWidget::close);
  }

  BuildAuthoringActions();
  BuildShellActions();
  actDeleteEngine_ = Command("删除引擎(&D)", "actDeleteEngine", true);
  connect(actDeleteEngine_, &QAction::triggered, this, &MainWindow::DeleteEngine);
  actCheckAll_ = Command("全选", "actCheckAll", true);
  // Both check commands share CheckAll and differ only in the flag they pass.
  connect(actCheckAll_, &QAction::triggered, this, [this] { CheckAll(true); });
  actClearAll_ = Command("全清", "actClearAll", true);
  connect(actClearAll_, &QAction::triggered, this, [this] { CheckAll(false); });
  // Starts disabled; UpdateRowCommands enables it once an engine view has armed copy and a row is
  // selected.
  tbCopy_ = Command("复制", "tbCopy", false);
  tbCopy_->setIcon(ThemedIcon("edit-copy", QStyle::SP_FileLinkIcon));
  actCopyEngine_ = Command("复制引擎(&C)", "actCopyEngine", true);
  for (QAction* copy : {tbCopy_, actCopyEngine_}) {
    connect(copy, &QAction::triggered, this, [this] { engineFiles_->CopyEngine(); });
  }
  tbPaste_ = Command("粘贴", "tbPaste", false);
  tbPaste_->setIcon(ThemedIcon("edit-paste", QStyle::SP_DialogApplyButton));
  // Paste starts disabled; UpdateIdleCommands enables it while idle once engineCopySlot holds a
  // row, that is, once it is 0 or more.
  actPasteEngine_ = Command("粘贴引擎(&P)", "actPasteEngine", false);
  for (QAction* paste : {tbPaste_, actPasteEngine_}) {
    connect(paste, &QAction::triggered, this, [this] { engineFiles_->PasteEngine(); });
  }
  actImportEngine_ = Command("导入引擎(&I)", "actImportEngine", true);
  actExportEngine_ = Command("导出引擎(&X)", "actExportEngine", true);
  connect(actExportEngine_, &QAction::triggered, this, [this] { engineFiles_->ExportEngine(); });
  // Both move commands start disabled until UpdateRowCommands finds that the list allows the move.
  tbUp_ = Command("上移", "tbUp", false);
  tbUp_->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
  connect(tbUp_, &QAction::triggered, this, &MainWindow::MoveEngineUp);
  tbDown_ = Command("下移", "tbDown", false);
  tbDown_->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
  connect(tbDown_, &QAction::triggered, this, &MainWindow::MoveEngineDown);
  actMoveTo_ = Command("移动到...", "actMoveTo", true);
  connect(actMoveTo_, &QAction::triggered, this, &MainWindow::MoveEngineToCategory);
  BuildRecordActions();

  actNewSort_ = Command("新建分类(&N)", "actNewSort", true);
  connect(actNewSort_, &QAction::triggered, this, &MainWindow::NewCategory);
  actEditSort_ = Command("编辑分类(&E)", "actEditSort", true);
  connect(actEditSort_, &QAction::triggered, this, &MainWindow::EditCategory);
  actDeleteSort_ = Command("删除分类(&D)", "actDeleteSort", true);
  connect(actDeleteSort_, &QAction::triggered, this, &MainWindow::DeleteCategory);
  actImportList_ = Command("导入引擎列表(&I)", "actImportList", true);
  // Both import commands run the same ImportEngines.
  for (QAction* import : {actImportEngine_, actImportList_}) {
    connect(import, &QAction::triggered, this, [this] { engineFiles_->ImportEngines(); });
  }
  actExportCategory_ = Command("导出当前分类(&O)", "actExportCategory", true);
  connect(actExportCategory_, &QAction::triggered, this,
          [this] { engineFiles_->ExportCategory(); });

  // Keys on the engine lists only: elsewhere Del and Ctrl+C/V edit text.
  const std::pair<QAction*, QKeySequence> engineKeys[] = {{actDeleteEngine_, QKeySequence::Delete},
                                                          {actCopyEngine_, QKeySequence::Copy},
                                                          {actPasteEngine_, QKeySequence::Paste}};
  for (const auto& [action, keys] : engineKeys) {
    action->setShortcut(keys);
    // With this context, each key works only while the focus is inside a widget the action was
    // added to; MakeEngineView adds these three actions to each engine view.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  }
}

// Menus appear on the bar in the order they are added. The view menu is created here, filled by
// BuildRecordMenus and then by BuildShellMenus, and so sits between the export and settings menus.
void MainWindow::BuildMenus() {
  QMenu* search = menuBar()->addMenu(QStringLiteral("搜索(&E)"));
  search->addActions({actStart_, actStop_});
  search->addSeparator();
  search->addAction(actClearData_);
  search->addAction(actDebug_);
  search->addSeparator();
  search->addAction(actHideToTray_);
  search->addAction(actExit_);

  QMenu* engines = menuBar()->addMenu(QStringLiteral("引擎(&L)"));
  engines->addActions({actNewEngine_, actEditEngine_, actDeleteEngine_});
  engines->addSeparator();
  engines->addActions({actCopyEngine_, actPasteEngine_});
  engines->addActions({actImportEngine_, actExportEngine_});
  engines->addSeparator();
  engines->addActions({actCheckAll_, actClearAll_});
  engines->addSeparator();
  engines->addAction(actWizard_);
  engines->addAction(actMatchTest_);
  // The online update command lives only in this menu and is kept in no member.
  QAction* onlineUpdate = Command("在线升级(&U)", "actOnlineUpdate", true);
  engines->addAction(onlineUpdate);
  connect(onlineUpdate, &QAction::triggered, this, &MainWindow::StartUpdater);

  QMenu* categories = menuBar()->addMenu(QStringLiteral("分类(&S)"));
  categories->addActions({actNewSort_, actEditSort_, actDeleteSort_});
  categories->addSeparator();
  categories->addActions({actImportList_, actExportCategory_});

  QMenu* favourites = menuBar()->addMenu(QStringLiteral("收藏夹(&A)"));
  QMenu* exports = menuBar()->addMenu(QStringLiteral("导出(&F)"));
  exports->addAction(actExportData_);
  exports->addActions(contactListActions_);
  exports->addSeparator();
  exports->addAction(actQuery_);
  exports->addActions({actFilterDuplicates_, actFormatRecords_});
  exports->addAction(actCompact_);
  QMenu* view = menuBar()->addMenu(QStringLiteral("查看(&V)"));
  BuildRecordMenus(favourites, view);

  QMenu* settings = menuBar()->addMenu(QStringLiteral("设置(&T)"));
  QAction* options = Command("参数设置(&S)", "actSettings", true);
  connect(options, &QAction::triggered, this, &MainWindow::OpenSettings);
  settings->addAction(options);
  QAction* mailSettings = Command("邮箱设置(&A)", "actMailSettings", true);
  connect(mailSettings, &QAction::triggered, this, &MainWindow::OpenMailSettings);
  QAction* mailTemplate = Command("邮件模板(&M)", "actMailTemplate", true);
  connect(mailTemplate, &QAction::triggered, this, &MainWindow::OpenMailTemplate);
  QAction* sendMail = Command("发送邮件(&E)", "actSendMail", true);
  connect(sendMail, &QAction::triggered, this, &MainWindow::SendMailToShownRecord);
  settings->addActions({mailSettings, mailTemplate, sendMail});

  QMenu* help = menuBar()->addMenu(QStringLiteral("帮助(&H)"));
  BuildShellMenus(view, help);

  // Popped up by ShowEngineMenu, which first shows actMoveTo_ only for the category list.
  engineMenu_ = new QMenu(this);
  engineMenu_->setObjectName(QStringLiteral("pmEngine"));
  engineMenu_->addActions({actNewEngine_, actEditEngine_, actDeleteEngine_});
  engineMenu_->addAction(EngineCheckAction());
  engineMenu_->addSeparator();
  engineMenu_->addActions({actCopyEngine_, actPasteEngine_, actMoveTo_});
  engineMenu_->addSeparator();
  engineMenu_->addActions({actImportEngine_, actExportEngine_});
  engineMenu_->addSeparator();
  engineMenu_->addActions({actCheckAll_, actClearAll_, actClearData_, actResetAll_});
  engineMenu_->addSeparator();
  // The tool bar's twin, without an access key: (&E) edits the engine in this menu.
  engineMenu_->addAction(tbExportData_);

  // Popped up from the category tree's context menu request, which BuildCentre wires.
  treeMenu_ = new QMenu(this);
  treeMenu_->setObjectName(QStringLiteral("pmSort"));
  treeMenu_->addActions({actImportList_, actExportCategory_, actDeleteSort_});
}

// One tool bar holding the tb* twins; its actions follow the same enabling rules as their menu
// twins.
void MainWindow::BuildToolBars() {
  QToolBar* bar = addToolBar(QStringLiteral("工具栏"));
  bar->setObjectName(QStringLiteral("tbMain"));
  bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  bar->addActions({tbSearch_, tbStop_});
  bar->addSeparator();
  bar->addActions({tbEditEngine_, tbCopy_, tbPaste_, tbUp_, tbDown_});
  bar->addSeparator();
  bar->addActions({tbExportData_, tbQuery_, tbFilter_});
  bar->addSeparator();
  bar->addAction(tbExit_);
}

// The view shows its model through an EngineSortProxy that the view owns, so view rows and model
// rows differ once a column is sorted. SelectedEngineRow and SelectEngineRow translate between the
// two.
QTableView* MainWindow::MakeEngineView(const char* name, EngineListModel* model) {
  auto* view = new QTableView(this);
  view->setObjectName(QString::fromLatin1(name));
  auto* sorted = new EngineSortProxy(view);
  sorted->setSourceModel(model);
  view->setModel(sorted);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setShowGrid(true);
  view->verticalHeader()->hide();
  view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 8);
  QHeaderView* header = view->horizontalHeader();
  for (int column = 0; column < model->columnCount(); ++column) {
    const int width = EngineListModel::ColumnWidth(column);
    // A column whose preset width is 0 or less starts at 64 pixels.
    view->setColumnWidth(column, width > 0 ? width : 64);
  }
  // The short columns fit their texts, the name takes what it needs (or what the user
  // gave it) and the last column the rest.
  header->setSectionResizeMode(QHeaderView::ResizeToContents);
  header->setSectionResizeMode(static_cast<int>(store::EngineColumn::Name),
                               QHeaderView::Interactive);
  header->setStretchLastSection(true);
  // Unsorted until a header is clicked: the stored order.
  header->setSortIndicator(-1, Qt::AscendingOrder);
  view->setSortingEnabled(true);
  view->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(view, &QWidget::customContextMenuRequested, this,
          [this, view](const QPoint& position) { ShowEngineMenu(view, position); });
  // A press arms copy before the selection changes, so tbCopy_ follows whichever view was used
  // last.
  connect(view, &QAbstractItemView::pressed, this, [this, view] {
    actMoveTo_->setVisible(view == categoryEngineView_);
    EnableCopy(true);
    UpdateRowCommands();
  });
  connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this, view] {
    UpdateRowCommands();
    EngineSelected(view);
  });
  // Clicking the row that is already selected changes no selection, so the click alone reaches
  // EngineSelected; this is how a list cleared by SearchEnding is shown again.
  connect(view, &QAbstractItemView::clicked, this, [this, view] { EngineSelected(view); });
  view->addActions({actDeleteEngine_, actCopyEngine_, actPasteEngine_});
  // The window's eventFilter watches this view for focus-in.
  view->installEventFilter(this);
  return view;
}

// Both engine models wrap lists that live in state_, and the result model wraps results_, which
// the controller fills. The group bar's first page holds the category tree with its filter edit;
// the second page is an empty widget.
void MainWindow::BuildCentre() {
  categoryModel_ = new EngineListModel(state_.categoryEngines, this);
  keywordModel_ = new EngineListModel(state_.keywordEngines, this);
  resultModel_ = new ResultListModel(results_, RecordIcon(), this);

  groupBar_ = new QToolBox(this);
  groupBar_->setObjectName(QStringLiteral("groupBar"));
  categoryTree_ = new QTreeWidget(this);
  categoryTree_->setObjectName(QStringLiteral("trvSort"));
  categoryTree_->setHeaderHidden(true);
  categoryTree_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(categoryTree_, &QTreeWidget::currentItemChanged, this, &MainWindow::TreeChanged);
  connect(
      categoryTree_, &QWidget::customContextMenuRequested, this,
      [this](const QPoint& position) { treeMenu_->popup(categoryTree_->mapToGlobal(position)); });
  auto* treePage = new QWidget(this);
  auto* treeLayout = new QVBoxLayout(treePage);
  treeLayout->setContentsMargins(0, 0, 0, 0);
  treeLayout->setSpacing(2);
  auto* treeFilter = new QLineEdit(treePage);
  treeFilter->setObjectName(QStringLiteral("edtSortFilter"));
  treeFilter->setPlaceholderText(QStringLiteral("查找分类"));
  treeFilter->setClearButtonEnabled(true);
  // Each keystroke in the filter re-filters the category tree through ShowMatchingCategories.
  connect(treeFilter, &QLineEdit::textChanged, this,
          [this](const QString& text) { ShowMatchingCategories(*categoryTree_, text); });
  treeLayout->addWidget(treeFilter);
  treeLayout->addWidget(categoryTree_);
  groupBar_->addItem(treePage, QStringLiteral("企业名录搜索"));
  groupBar_->addItem(new QWidget(this), QStringLiteral("客户管理"));
  favouritesTree_ = new FavouritesTree(this);
  connect(favouritesTree_, &FavouritesTree::FolderChosen, this, &MainWindow::FolderChosen);
  groupBar_->addItem(favouritesTree_, QStringLiteral("我的收藏夹"));
  auto* queryGroup = new QWidget(this);
  auto* queryGroupLayout = new QVBoxLayout(queryGroup);
  auto* queryEntry = new QPushButton(QStringLiteral("查询条件"), queryGroup);
  queryEntry->setObjectName(QStringLiteral("btnQueryConditions"));
  queryEntry->setFlat(true);
  connect(queryEntry, &QPushButton::clicked, this, &MainWindow::ShowQueryPanel);
  queryGroupLayout->addWidget(queryEntry);
  auto* exportEntry = new QPushButton(QStringLiteral("导出查询结果"), queryGroup);
  exportEntry->setObjectName(QStringLiteral("btnExportQuery"));
  exportEntry->setFlat(true);
  connect(exportEntry, &QPushButton::clicked, this, &MainWindow::ExportRecords);
  queryGroupLayout->addWidget(exportEntry);
  queryGroupLayout->addStretch();
  groupBar_->addItem(queryGroup, QStringLiteral("查询信息"));
  connect(groupBar_, &QToolBox::currentChanged, this, &MainWindow::GroupOpened);

  enginePages_ = new QTabWidget(this);
  enginePages_->setObjectName(QStringLiteral("enginePages"));
  categoryEngineView_ = MakeEngineView("lsvYX", categoryModel_);
  enginePages_->addTab(categoryEngineView_, QStringLiteral("搜索引擎列表"));
  auto* keywordPage = new QWidget(this);
  auto* keywordLayout = new QVBoxLayout(keywordPage);
  keywordLayout->setContentsMargins(2, 2, 2, 2);
  // The edit starts with the hint text; the eventFilter selects it on focus, so typing replaces
  // it.
  keywordEdit_ = new QLineEdit(QString::fromUtf8(harvest::kKeywordHint), keywordPage);
  keywordEdit_->setObjectName(QStringLiteral("edtKey"));
  keywordEdit_->installEventFilter(this);
  regionBox_ = new QComboBox(keywordPage);
  regionBox_->setObjectName(QStringLiteral("cblDq"));
  regionBox_->hide();
  keywordEngineView_ = MakeEngineView("lsvYX2", keywordModel_);
  keywordLayout->addWidget(keywordEdit_);
  keywordLayout->addWidget(regionBox_);
  keywordLayout->addWidget(keywordEngineView_);
  enginePages_->addTab(keywordPage, QStringLiteral("按关键字搜索"));
  detailPanel_ = new RecordDetailPanel(this);
  connect(detailPanel_, &RecordDetailPanel::SourceLinkClicked, this, &MainWindow::OpenSourceLink);
  connect(detailPanel_->MailButton(), &QPushButton::clicked, this,
          &MainWindow::SendMailToShownRecord);
  enginePages_->addTab(detailPanel_, QStringLiteral("客户信息"));
  queryPanel_ = new QueryPanel(Today(), this);
  connect(queryPanel_, &QueryPanel::QueryRequested, this, &MainWindow::ListQuery);
  enginePages_->addTab(queryPanel_, QStringLiteral("数据查询"));
  // The detail and query tabs start hidden.
  enginePages_->setTabVisible(kDetailTab, false);
  enginePages_->setTabVisible(kQueryTab, false);
  // PageChanged maps every tab other than the keyword page to the category page.
  connect(enginePages_, &QTabWidget::currentChanged, this, &MainWindow::PageChanged);

  QWidget* resultPage = BuildResultPage();

  debugLog_ = new QPlainTextEdit(this);
  debugLog_->setObjectName(QStringLiteral("mmoErr"));
  debugLog_->setReadOnly(true);
  // Older lines are dropped once the log holds kDebugLogLines blocks.
  debugLog_->setMaximumBlockCount(kDebugLogLines);

  auto* right = new QSplitter(Qt::Vertical, this);
  right->setObjectName(QStringLiteral("splRight"));
  rightSplitter_ = right;
  right->addWidget(enginePages_);
  right->addWidget(resultPage);
  right->addWidget(debugLog_);
  // The engine pages, the results and the log share the height 2 : 3 : 1.
  right->setStretchFactor(0, 2);
  right->setStretchFactor(1, 3);
  right->setStretchFactor(2, 1);
  auto* centre = new QSplitter(Qt::Horizontal, this);
  centre->setObjectName(QStringLiteral("splCentre"));
  centreSplitter_ = centre;
  centre->addWidget(groupBar_);
  centre->addWidget(right);
  centre->setStretchFactor(1, 1);
  // Initial widths only; RestoreWindowLayout overrides them with any stored layout.
  centre->setSizes({220, 1000});

  // Sits above the splitter and stays hidden unless WarnOfUnwritableStores finds a store it cannot
  // write.
  storeWarning_ = new QLabel(this);
  storeWarning_->setObjectName(QStringLiteral("lblStoreWarning"));
  storeWarning_->setWordWrap(true);
  storeWarning_->setStyleSheet(
      QStringLiteral("QLabel { background: #fff3cd; color: #842029; padding: 6px; }"));
  storeWarning_->hide();
  auto* central = new QWidget(this);
  auto* centralLayout = new QVBoxLayout(central);
  centralLayout->setContentsMargins(0, 0, 0, 0);
  centralLayout->setSpacing(0);
  centralLayout->addWidget(storeWarning_);
  centralLayout->addWidget(centre, 1);
  setCentralWidget(central);
}

// ShowStatus writes into panels_ by the app::kPanel* indices.
void MainWindow::BuildStatusBar() {
  statusBar()->setObjectName(QStringLiteral("StatusBar1"));
  for (std::size_t i = 0; i < panels_.size(); ++i) {
    panels_[i] = new QLabel(this);
    panels_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
  }
  panels_[0]->setMinimumWidth(kGeneralPanelWidth);
  panels_[1]->setMinimumWidth(kProgressPanelWidth);
  panels_[2]->setMinimumWidth(kCountPanelWidth);
  for (QLabel* panel : panels_) {
    statusBar()->addWidget(panel);
  }
  // The elapsed time takes what is left.
  statusBar()->addWidget(new QWidget(this), 1);
  // The save's progress bar lies over panel 1.
  progress_ = new QProgressBar(panels_[1]);
  progress_->setObjectName(QStringLiteral("pbSave"));
  progress_->setTextVisible(false);
  auto* layout = new QVBoxLayout(panels_[1]);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(progress_);
  progress_->hide();
  // Ticks each second between SearchBegun and SearchEnding; each tick recomputes the elapsed time
  // from searchStartedAt_ instead of counting ticks.
  elapsedClock_ = new QTimer(this);
  elapsedClock_->setInterval(1000);
  connect(elapsedClock_, &QTimer::timeout, this, &MainWindow::ElapsedClockTicked);
  BuildShellStatus();
}

// ---------------------------------------------------------------------------------------
// Start-up and shut-down

void MainWindow::closeEvent(QCloseEvent* event) {
  // A window whose start-up was not Ready has no state to shut down, so it closes without
  // RunShutdown or a layout save.
  if (outcome_ != app::StartupOutcome::Ready) {
    event->accept();
    return;
  }
  // Closing is refused while a search runs; the person must stop it first.
  if (IsSearching()) {
    MessageBox::Information(this, QString::fromUtf8(harvest::kCloseRefused));
    event->ignore();
    return;
  }
  if (tipStrip_ != nullptr) {
    // Hiding stores its place and colour.
    tipStrip_->hide();
  }
  // Shutdown runs before the layout is saved, and both run only on an accepted close.
  app::RunShutdown(state_);
  SaveWindowLayout();
  event->accept();
}

// Focus-in on the keyword edit and on either engine view is handled here. The event always goes on
// to the base class, so nothing is swallowed.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == keywordEdit_ && event->type() == QEvent::FocusIn) {
    // Entering the keyword edit selects its whole text, so the hint is typed over.
    QTimer::singleShot(0, keywordEdit_, [this] { keywordEdit_->selectAll(); });
  } else if ((watched == categoryEngineView_ || watched == keywordEngineView_) &&
             event->type() == QEvent::FocusIn) {
    // Entering an engine list by keyboard arms copy the same way a mouse press does.
    EnableCopy(true);
    UpdateRowCommands();
  }
  return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------
// Category tree

void MainWindow::FillCategoryTree() {
  // The flag makes TreeChanged ignore the item changes made while the tree is rebuilt. The start
  // node is selected after the flag is cleared, so that selection does run TreeChanged and loads
  // its engine list.
  treeReverting_ = true;
  ui::FillCategoryTree(*categoryTree_, state_.categories);
  treeReverting_ = false;
  if (const store::CategoryNode* start = state_.categories.StartNode()) {
    categoryTree_->setCurrentItem(ItemOfNode(start));
  }
  // A long tree opens on the selected node, not at its top.
  ExpandOnlyBranchOf(*categoryTree_, categoryTree_->currentItem());
}

// Walks every item in the tree, so the cost grows with the tree's size; it returns nullptr when no
// item carries the node.
QTreeWidgetItem* MainWindow::ItemOfNode(const store::CategoryNode* node) const {
  for (QTreeWidgetItemIterator it(categoryTree_); *it != nullptr; ++it) {
    if (NodeOf(*it) == node) {
      return *it;
    }
  }
  return nullptr;
}

store::CategoryNode* MainWindow::SelectedNode() const {
  return NodeOf(categoryTree_->currentItem());
}

// While a search runs, the change is refused and the previous node is selected again. For any kind
// but the keyword root, the category list is reloaded, its listed row and copy arming are cleared,
// and the controller is told that the list changed. Finally the tab shown follows whatever page
// state_.currentPage names after SelectCategory.
void MainWindow::TreeChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous) {
  if (treeReverting_ || current == nullptr) {
    return;
  }
  if (IsSearching()) {
    MessageBox::Information(this, QString::fromUtf8(kTreeLocked));
    const store::CategoryNode* shown = NodeOf(previous);
    ReselectTreeNode(shown);
    // A click selects its item only after this change was refused: select the shown node
    // again once the click is through, so the highlight and the listed engines agree.
    QTimer::singleShot(0, this, [this, shown] { ReselectTreeNode(shown); });
    return;
  }
  const store::CategoryNode* node = NodeOf(current);
  if (node == nullptr) {
    return;
  }
  app::SelectCategory(state_, node->record);
  if (node->record.CategoryKind != store::kKindKeywordRoot) {
    categoryModel_->Reload();
    listedEngineRow_.reset();
    FitEngineNames(*categoryEngineView_);
    EnableCopy(false);
    if (controller_) {
      controller_->MarkEngineListChanged();
    }
  }
  enginePages_->setCurrentIndex(static_cast<int>(state_.currentPage));
  UpdateIdleCommands();
}

// The selection is set under treeReverting_, so it does not re-enter TreeChanged. A node no longer
// in the tree leaves the selection as it is.
void MainWindow::ReselectTreeNode(const store::CategoryNode* node) {
  QTreeWidgetItem* item = ItemOfNode(node);
  if (item == nullptr) {
    return;
  }
  treeReverting_ = true;
  categoryTree_->setCurrentItem(item);
  treeReverting_ = false;
}

// The detail and query tabs count as the category page, so the row commands keep working on the
// category list there.
void MainWindow::PageChanged(int index) {
  queryShown_ = false;
  state_.currentPage = index == static_cast<int>(app::EnginePage::Keyword)
                           ? app::EnginePage::Keyword
                           : app::EnginePage::Category;
  UpdateRowCommands();
}

// The new child is added to the category model and the tree before it is selected. Selecting it
// runs TreeChanged, which lists the new, empty category.
void MainWindow::NewCategory() {
  store::CategoryNode* node = SelectedNode();
  if (node == nullptr) {
    return;
  }
  const std::string table(store::CategoryTableOfKind(node->record.CategoryKind));
  CategoryDialog dialog(state_.stores, table, node->record.id, Q(node->record.name), this);
  if (dialog.exec() != QDialog::Accepted) {
    return;
  }
  QTreeWidgetItem* parentItem = categoryTree_->currentItem();
  store::CategoryNode* child = state_.categories.AddChild(
      node, store::ChildCategoryRecord(node->record, dialog.CategoryId(), dialog.CategoryName()));
  QTreeWidgetItem* item = AddCategoryItem(*categoryTree_, parentItem, child);
  RefreshCategoryItem(*parentItem);
  parentItem->setExpanded(true);
  categoryTree_->setCurrentItem(item);
}

// Only the name is copied back from the dialog into the node in memory; the dialog is given the
// parent id and the node's id.
void MainWindow::EditCategory() {
  store::CategoryNode* node = SelectedNode();
  if (node == nullptr) {
    return;
  }
  const std::string table(store::CategoryTableOfKind(node->record.CategoryKind));
  CategoryDialog dialog(state_.stores, table, node->record.parentId, node->record.id, this);
  if (dialog.exec() != QDialog::Accepted) {
    return;
  }
  node->record.name = dialog.CategoryName();
  RefreshCategoryItem(*categoryTree_->currentItem());
}

void MainWindow::DeleteCategory() {
  store::CategoryNode* node = SelectedNode();
  // A node with id 0 cannot be deleted.
  if (node == nullptr || node->record.id == 0) {
    return;
  }
  if (!MessageBox::Question(this, QString::fromUtf8(kDeleteCategoryQuestion),
                            MessageBox::Answer::No)) {
    return;
  }
  // The store is deleted from first. The parent item is taken before the current item is
  // destroyed, because afterwards currentItem() names another node.
  store::DeleteCategory(state_.stores, node->record);
  QTreeWidgetItem* parentItem = categoryTree_->currentItem()->parent();
  // The item goes first: the tree selects another node, which must not be this one.
  delete categoryTree_->currentItem();
  // The node is removed from the model only after its tree item is gone.
  state_.categories.Remove(node);
  if (parentItem != nullptr) {
    // A top-level item has no parent, so nothing is refreshed for it.
    RefreshCategoryItem(*parentItem);
  }
}

// The clock's local time is cut down to whole days and then split into year, month and day for the
// QDate.
QDate MainWindow::Today() const {
  const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(clock_.LocalNow())};
  return {static_cast<int>(day.year()), static_cast<int>(static_cast<unsigned>(day.month())),
          static_cast<int>(static_cast<unsigned>(day.day()))};
}

// ---------------------------------------------------------------------------------------
// Engine lists

QTableView* MainWindow::CurrentEngineView() const {
  return state_.currentPage == app::EnginePage::Keyword ? keywordEngineView_ : categoryEngineView_;
}

EngineListModel* MainWindow::CurrentEngineModel() const {
  return state_.currentPage == app::EnginePage::Keyword ? keywordModel_ : categoryModel_;
}

// Returns the source row, not the view row: once the list is sorted by name, view row 0 may be
// source row 3. It returns -1 when nothing is selected.
int MainWindow::SelectedEngineRow() const {
  const QTableView* view = CurrentEngineView();
  const QModelIndexList rows = view->selectionModel()->selectedRows();
  if (rows.isEmpty()) {
    return -1;
  }
  return static_cast<const QSortFilterProxyModel*>(view->model())->mapToSource(rows.front()).row();
}

// The inverse of SelectedEngineRow: it maps a source row of the current model to the view row it
// selects.
void MainWindow::SelectEngineRow(int row) {
  QTableView* view = CurrentEngineView();
  const auto* sorted = static_cast<const QSortFilterProxyModel*>(view->model());
  view->selectRow(sorted->mapFromSource(CurrentEngineModel()->index(row, 0)).row());
}

// Points into the current list's rows, so the pointer is only good until that list is reloaded or
// changed.
const store::Engine* MainWindow::SelectedEngine() {
  const int row = SelectedEngineRow();
  return row < 0 ? nullptr
                 : &state_.CurrentEngineList().Rows()[static_cast<std::size_t>(row)].engine;
}

bool MainWindow::KeywordPageActive() {
  return state_.currentPage == app::EnginePage::Keyword;
}

// The engine is loaded by id from the stores, as a keyword engine when the model's list is the
// keyword list. An id that loads nothing appends nothing.
void MainWindow::AppendEngineRow(int id) {
  EngineListModel* model = CurrentEngineModel();
  std::optional<store::Engine> engine = store::LoadEngine(
      state_.stores, id, model->List().IsKeywordList(), state_.config.engineFieldKey);
  if (engine) {
    model->Append(std::move(*engine));
  }
}

void MainWindow::EnableCopy(bool enabled) {
  copyArmed_ = enabled;
  UpdateRowCommands();
}

// Up, down, edit, delete, move and clear need an idle search as well as a selected row. Copy and
// export only read the row, so they stay available during a search.
void MainWindow::UpdateRowCommands() {
  const int row = SelectedEngineRow();
  const auto [up, down] = state_.CurrentEngineList().ReorderAllowed(row);
  tbUp_->setEnabled(searchIdle_ && up);
  tbDown_->setEnabled(searchIdle_ && down);
  const bool selected = row >= 0;
  for (QAction* changing :
       {actEditEngine_, tbEditEngine_, actDeleteEngine_, actMoveTo_, actClearData_}) {
    changing->setEnabled(searchIdle_ && selected);
  }
  for (QAction* reading : {actCopyEngine_, actExportEngine_}) {
    reading->setEnabled(selected);
  }
  // The tool button copies from the list that last had the focus, and only a chosen row.
  tbCopy_->setEnabled(copyArmed_ && selected);
}

void MainWindow::ShowEngineMenu(QTableView* view, const QPoint& position) {
  actMoveTo_->setVisible(view == categoryEngineView_);
  engineMenu_->popup(view->viewport()->mapToGlobal(position));
}

// Refused without a selected row or during a search. The confirmation defaults to No. The store
// row and the list row go together, then the model is reloaded and the listed row cleared.
void MainWindow::DeleteEngine() {
  const int row = SelectedEngineRow();
  if (row < 0 || IsSearching()) {
    return;
  }
  if (!MessageBox::Question(this, QString::fromUtf8(kDeleteEngineQuestion),
                            MessageBox::Answer::No)) {
    return;
  }
  store::DeleteEngineRow(state_.stores, state_.CurrentEngineList(), row);
  CurrentEngineModel()->Reload();
  listedEngineRow_.reset();
  UpdateRowCommands();
}

// The list is changed first and every row is then repainted, since each row's check state may have
// changed.
void MainWindow::CheckAll(bool checked) {
  state_.CurrentEngineList().SetAllChecked(checked);
  EngineListModel* model = CurrentEngineModel();
  for (int row = 0; row < model->rowCount(); ++row) {
    model->RowChanged(row);
  }
}

// MoveRow gives the row's new position, or nothing when the move is refused, and in that case the
// pressed button is disabled. Example: moving row 3 up gives 2; rows 3 and 2 are repainted and row
// 2 is selected, so the selection follows the engine.
void MainWindow::MoveEngine(bool up) {
  const int row = SelectedEngineRow();
  const std::optional<int> moved = row < 0 || IsSearching()
                                       ? std::nullopt
                                       : state_.CurrentEngineList().MoveRow(state_.stores, row, up);
  if (!moved) {
    (up ? tbUp_ : tbDown_)->setEnabled(false);
    return;
  }
  EngineListModel* model = CurrentEngineModel();
  model->RowChanged(row);
  model->RowChanged(*moved);
  SelectEngineRow(*moved);
  UpdateRowCommands();
}

// Works only on the category page; on the keyword page the row is treated as -1 and nothing
// happens. The list is reloaded only when the store reports the row as Moved.
void MainWindow::MoveEngineToCategory() {
  const int row = state_.currentPage == app::EnginePage::Category ? SelectedEngineRow() : -1;
  if (row < 0 || IsSearching()) {
    return;
  }
  MoveEngineDialog dialog(state_.categories, SelectedNode(), this);
  if (dialog.exec() != QDialog::Accepted ||
      store::MoveEngineRowToCategory(state_.stores, state_.categoryEngines, row, dialog.Target()) !=
          store::MoveResult::Moved) {
    return;
  }
  categoryModel_->Reload();
  listedEngineRow_.reset();
  UpdateRowCommands();
}

// ---------------------------------------------------------------------------------------
// Search

bool MainWindow::IsSearching() const {
  return !searchIdle_;
}

// The group bar is set back to its first page. The search works on the current page's list, and
// searchModel_ is set before Start, so events during the start already reach this model. The
// NothingToSearch and NeedKeyword outcomes show a message and leave the rows as they were; any
// other outcome repaints every row, and only Started moves the focus to the list.
void MainWindow::StartSearch() {
  if (!controller_ || IsSearching()) {
    return;
  }
  groupBar_->setCurrentIndex(0);
  harvest::StartRequest request;
  request.engines = &state_.CurrentEngineList();
  request.mode = state_.currentPage == app::EnginePage::Keyword ? harvest::SearchMode::Keyword
                                                                : harvest::SearchMode::EngineList;
  request.keywordText = keywordEdit_->text().toStdString();
  request.regionText = regionBox_->currentText().toStdString();
  request.settings = app::SearchSettingsOf(state_);
  EngineListModel* model = CurrentEngineModel();
  searchModel_ = model;
  const harvest::StartOutcome outcome = controller_->Start(request, state_.settings.lastKey);
  if (outcome == harvest::StartOutcome::NothingToSearch) {
    MessageBox::Information(this, QString::fromUtf8(kNothingToSearch));
    return;
  }
  if (outcome == harvest::StartOutcome::NeedKeyword) {
    MessageBox::Information(this, QString::fromUtf8(harvest::kNeedKeyword));
    keywordEdit_->setFocus();
    keywordEdit_->selectAll();
    return;
  }
  for (int row = 0; row < model->rowCount(); ++row) {
    model->RowChanged(row);
  }
  if (outcome == harvest::StartOutcome::Started) {
    CurrentEngineView()->setFocus();
  }
}

void MainWindow::StopSearch() {
  if (controller_) {
    controller_->Stop();
  }
}

// The atomic flag is flipped first, then the command's caption and the log's visibility follow it.
void MainWindow::ToggleDebugMode() {
  const bool on = !state_.debugMode.load();
  state_.debugMode = on;
  actDebug_->setText(QString::fromUtf8(on ? kDebugOff : kDebugOn));
  debugLog_->setVisible(on);
}

void MainWindow::Log(const QString& line) {
  debugLog_->appendPlainText(line);
}

// Start and stop are always enabled opposite to each other. New category is allowed only when the
// selected node's record takes sub-categories. UpdateRowCommands runs last, so the row rules are
// applied on top.
void MainWindow::UpdateIdleCommands() {
  for (QAction* start : {actStart_, tbSearch_}) {
    start->setEnabled(searchIdle_);
  }
  for (QAction* stop : {actStop_, tbStop_}) {
    stop->setEnabled(!searchIdle_);
  }
  // Commands that change the rows or categories a search works on wait until it ends.
  for (QAction* changing : {actNewEngine_, actWizard_, actEditSort_, actDeleteSort_,
                            actImportEngine_, actImportList_, actResetAll_, actCompact_,
                            actFilterDuplicates_, tbFilter_, actFormatRecords_, actMailMerge_}) {
    changing->setEnabled(searchIdle_);
  }
  const store::CategoryNode* node = SelectedNode();
  actNewSort_->setEnabled(searchIdle_ && node != nullptr &&
                          store::TakesSubCategories(node->record));
  for (QAction* paste : {tbPaste_, actPasteEngine_}) {
    paste->setEnabled(searchIdle_ && state_.engineCopySlot >= 0);
  }
  UpdateRowCommands();
}

// Only the general, found and elapsed panels can be written here; any other index is ignored.
// repaint paints the text at once instead of on the next pass of the event loop.
void MainWindow::ShowStatus(const std::string& text, int panel) {
  if (panel == app::kPanelGeneral || panel == app::kPanelFound || panel == app::kPanelElapsed) {
    panels_[static_cast<std::size_t>(panel)]->setText(Q(text));
    panels_[static_cast<std::size_t>(panel)]->repaint();
  }
}

// Returns the list the running search was started on, or nullptr before the first StartSearch.
store::EngineList* MainWindow::SearchedEngines() {
  return searchModel_ != nullptr ? &searchModel_->List() : nullptr;
}

void MainWindow::SetSearchControls(bool idle) {
  searchIdle_ = idle;
  UpdateIdleCommands();
}

// Each search clears saveFailureShown_, so a new failure is reported once again, records its start
// time and starts the clock. The controls are set busy after the result view has switched to the
// search's rows.
void MainWindow::SearchBegun() {
  SearchStatusTexts::SearchBegun();
  saveFailureShown_ = false;
  searchStartedAt_ = clock_.Now();
  elapsedClock_->start();
  resultModel_->ShowSearchRows();
  SetSearchControls(false);
  ShowTipStripCount(0, std::chrono::seconds(0));
  if (tipStrip_ != nullptr) {
    tipStrip_->SetSearching(true);
  }
}

// The duration is truncated to whole seconds: 2.9 s shows as 2.
void MainWindow::ElapsedClockTicked() {
  SearchTick(std::chrono::duration_cast<std::chrono::seconds>(clock_.Now() - searchStartedAt_));
}

void MainWindow::EngineRowChanged(int row) {
  // Company pages without records come only this way.
  NoteProgress();
  if (searchModel_ != nullptr) {
    searchModel_->RowChanged(row);
  }
}

// The tip strip gets the same found count and elapsed time as the status texts.
void MainWindow::RecordsAdded(std::size_t firstRow, std::size_t count, int found,
                              std::chrono::seconds elapsed) {
  SearchStatusTexts::RecordsAdded(firstRow, count, found, elapsed);
  ShowTipStripCount(found, elapsed);
  resultModel_->RowsArrived();
  scrollPending_ = true;
}

void MainWindow::ResultsCleared() {
  resultModel_->Cleared();
}

// The wait cursor is pushed here and popped in SaveProgressEnd, so every begin needs its end. The
// bar runs from 0 to the row total.
void MainWindow::SaveProgressBegin(std::size_t total) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  saveTotal_ = total;
  progress_->setRange(0, static_cast<int>(total));
  progress_->setValue(0);
  progress_->show();
  repaint();
}

// Example: a total of 1000 repaints every 20 steps; a total of 30 gives 30 / 50 = 0, which is
// raised to 1, so every step repaints.
void MainWindow::SaveProgressStep() {
  const int value = progress_->value() + 1;
  progress_->setValue(value);
  // The save runs on the owner thread: paint the bar now and then, not per row.
  const std::size_t every = std::max<std::size_t>(1, saveTotal_ / 50);
  if (static_cast<std::size_t>(value) % every == 0) {
    progress_->repaint();
  }
}

void MainWindow::SaveProgressEnd() {
  progress_->hide();
  QApplication::restoreOverrideCursor();
}

void MainWindow::LogLine(const std::string& line) {
  Log(Q(line));
}

// The clock stops and any scheduled end is dropped before the texts change. The controls become
// idle last, after the listed row is cleared.
void MainWindow::SearchEnding(harvest::SearchEndReason reason) {
  elapsedClock_->stop();
  scheduledEnd_.reset();
  SearchStatusTexts::SearchEnding(reason);
  if (tipStrip_ != nullptr) {
    tipStrip_->SetSearching(false);
  }
  // The list keeps the search's rows until an engine is selected, the same one too.
  listedEngineRow_.reset();
  SetSearchControls(true);
}

void MainWindow::SaveFailed(const std::string& reason) {
  SearchStatusTexts::SaveFailed(reason);
  // The status bar keeps saying it; the message comes once, not at every failed try.
  if (!saveFailureShown_) {
    saveFailureShown_ = true;
    MessageBox::Warning(this, Q(app::SaveFailedText(reason)));
  }
}

// Pending result rows are flushed and every row of the searched list is repainted. std::exchange
// clears stoppedAtEndTime_ after each search, so a stop at the end time counts only once.
void MainWindow::SearchFinished(harvest::SearchEndReason /*reason*/) {
  resultModel_->Flush();
  if (searchModel_ != nullptr) {
    for (int row = 0; row < searchModel_->rowCount(); ++row) {
      searchModel_->RowChanged(row);
    }
  }
  // A scheduled search that reached its end time ended without the person: it is followed
  // by the after-search action as one that ran out of engines.
  if (std::exchange(stoppedAtEndTime_, false) && state_.settings.afterSearchActionOn) {
    ShowCountdown(state_.settings.afterSearchActionIndex, app::kCountdownSeconds);
  }
}

}  // namespace qorvane::ui
