#pragma once

// The main window: the group bar with the category tree, the two engine lists, the query
// panel, the result list with its paging bar, the debug log and the status bar, with the
// start-up and shut-down of the program, the search as one client of the search core and
// the listing of stored records.

#include <QList>
#include <QMainWindow>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "app/AppState.h"
#include "app/PowerActions.h"
#include "app/ProgramLauncher.h"
#include "app/SearchSchedule.h"
#include "app/SearchStatusTexts.h"
#include "app/Startup.h"
#include "base/Clock.h"
#include "base/ui/QtOwnerThread.h"
#include "engines/ui/EngineListHost.h"
#include "harvest/search/ResultBuffer.h"
#include "harvest/search/SearchController.h"
#include "records/cleaning/CleaningRange.h"
#include "records/ui/RecordBrowser.h"

class QAction;
class QSystemTrayIcon;
class QToolButton;
class QComboBox;
class QDate;
class QLabel;
class QLineEdit;
class QMenu;
class QModelIndex;
class QPoint;
class QPlainTextEdit;
class QProgressBar;
class QSplitter;
class QTabWidget;
class QTableView;
class QTimer;
class QToolBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace qorvane::ui {

class EngineFileActions;
class EngineListModel;
class FavouritesTree;
class NetworkMonitor;
class SpinnerLabel;
class TipStripWindow;
class PagingBar;
class QueryPanel;
class RecordDetailPanel;
class ResultListModel;
class TemplateTesterWindow;
struct EngineEditorSetup;
class UpdateCheck;

class MainWindow : public QMainWindow,
                   private app::SearchStatusTexts,
                   private EngineListHost,
                   private RecordListHost {
  Q_OBJECT

 public:
  // Runs the start-up sequence on the AppDir; when it refuses, the window is never shown
  // (see Outcome).
  MainWindow(std::string appDir, app::ProgramLauncher& launcher, const Clock& clock,
             app::PowerActions& power, QWidget* parent = nullptr);
  ~MainWindow() override;

  app::StartupOutcome Outcome() const { return outcome_; }
  app::AppState& State() { return state_; }
  const harvest::ResultBuffer& Results() const { return results_; }
  bool IsSearching() const override;
  // The owner thread, result list and observer the window's searches report to; benches
  // feed records through it as the extractors do.
  const harvest::SearchContext& SearchContext() const { return controller_->Context(); }

  // Commands, as the menus, tool bars and context menus run them.
  void StartSearch();
  void StopSearch();
  void DeleteEngine();
  void CheckAll(bool checked);
  void MoveEngineUp() { MoveEngine(true); }
  void MoveEngineDown() { MoveEngine(false); }
  void MoveEngineToCategory();
  void NewCategory();
  void EditCategory();
  void DeleteCategory();
  void ToggleDebugMode();
  // A new engine in the editor, which starts either on its boxes or with the wizard.
  enum class EditorStart { Boxes, Wizard };
  void NewEngine(EditorStart start);
  void EditEngine();
  void ShowTemplateTester();
  void OpenSettings();
  // What the schedule timer "timTask" runs each second while the schedule is on: the
  // scheduled start, and the end time of a scheduled search.
  void ScheduleTick();

  // Puts a line into the debug log.
  void Log(const QString& line) override;

  // The version and engine-data check, armed when the window is ready.
  UpdateCheck* OnlineUpdateCheck() const { return updateCheck_; }

  // The shell (MainWindowShell.cpp): notifications, the tip strip, hints, the tray, the view
  // toggles and the network display.
  // Whether the network display shows "网络已连接"; the mail dialog asks before it sends.
  bool NetworkOnline() const;
  NetworkMonitor* Network() const { return network_; }
  TipStripWindow* TipStrip() const { return tipStrip_; }
  // An information notification; while the window is hidden in the tray the desktop shows
  // the text too. withLink adds the link to the new version's features.
  void ShowNotification(const QString& text, int seconds, bool withLink = false);
  void HideToTray();
  // Shows the window again and takes the tray icon away.
  void RestoreFromTray();
  bool HiddenInTray() const;
  // What the desktop offers beside the windows; tests replace it.
  struct DesktopShell {
    std::function<bool()> trayAvailable;
    std::function<bool(const QString& title, const QString& text, int seconds)> notify;
    // Shows a web address in the program's own browser; false when it has none.
    std::function<bool(const QString& address)> openInOwnBrowser;
    // Shows the new version's features page in the window "新版本功能"; false without it.
    std::function<bool(const QString& address)> showNewVersion;
  };
  const DesktopShell& CurrentDesktopShell() const { return desktop_; }
  void ReplaceDesktopShell(DesktopShell shell) { desktop_ = std::move(shell); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // What the search reports, on the owner thread.
  void ShowStatus(const std::string& text, int panel) override;
  store::EngineList* SearchedEngines() override;
  void SearchBegun() override;
  void EngineRowChanged(int row) override;
  void RecordsAdded(std::size_t firstRow, std::size_t count, int found,
                    std::chrono::seconds elapsed) override;
  void ResultsCleared() override;
  void SaveProgressBegin(std::size_t total) override;
  void SaveProgressStep() override;
  void SaveProgressEnd() override;
  void LogLine(const std::string& line) override;
  void SearchEnding(harvest::SearchEndReason reason) override;
  void SearchFinished(harvest::SearchEndReason reason) override;
  void SaveFailed(const std::string& reason) override;
  void AfterSearchAction(int actionIndex, int countdownSeconds) override;
  void SetSearchControls(bool idle);
  void ElapsedClockTicked();

  void CreateWindowState(app::ProgramLauncher& launcher);
  void BuildShellActions();
  void BuildShellMenus(QMenu* view, QMenu* help);
  void BuildShellStatus();
  // The tip strip and the network display, once the stores are open.
  void StartShell();
  void ShowNetworkState(bool online);
  void ToggleTipStrip(bool shown);
  void ToggleCategoryBar(bool shown);
  void ShowHints();
  void ShowTrayMinimised();
  // The desktop's handler of the address; where there is none the person is told.
  void OpenWebAddress(const std::string& address);
  void ShowTipStripCount(int found, std::chrono::seconds elapsed);
  // The schedule and the after-search countdown (MainWindowSchedule.cpp).
  void ArmSchedule();
  void StartScheduledSearch();
  void ShowCountdown(int actionIndex, int seconds);
  // The online update: the delayed check, its engines shown again, the updater program.
  void ArmUpdateCheck();
  void ShowUpdatedEngines();
  void StartUpdater();
  void WarnOfUnwritableStores();
  void BuildActions();
  void BuildMenus();
  void BuildToolBars();
  void BuildCentre();
  void BuildStatusBar();
  QTableView* MakeEngineView(const char* name, EngineListModel* model);
  // Column widths and splitter positions of the last run; fitted to the content without.
  void RestoreWindowLayout();
  void SaveWindowLayout() const;
  static void FitEngineNames(QTableView& view);
  QAction* Command(const char* caption, const char* name, bool available);

  void FillCategoryTree();
  void TreeChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
  // Makes the node's item current and the only one selected, without reloading its engines.
  void ReselectTreeNode(const store::CategoryNode* node);
  void PageChanged(int index);
  // The commands on the selected engine row follow the selection and the search.
  void UpdateRowCommands();
  void ShowEngineMenu(QTableView* view, const QPoint& position);
  void MoveEngine(bool up);
  void UpdateIdleCommands();
  void EnableCopy(bool enabled);

  // EngineListHost, for the engine-file commands.
  QWidget* DialogParent() override { return this; }
  const store::CategoryNode* SelectedCategoryNode() override { return SelectedNode(); }
  const store::Engine* SelectedEngine() override;
  bool KeywordPageActive() override;
  void AppendEngineRow(int id) override;
  void CopySlotChanged() override { UpdateIdleCommands(); }

  // RecordListHost, for the listing of stored records.
  int RecordPageSize() const override { return state_.settings.maxPerPage; }
  void ShowRecordStatus(const std::string& text) override { ShowStatus(text, 0); }
  void ShowRecordRows(std::vector<std::vector<std::string>> rows) override;
  void Notify(const std::string& text) override;

  // The groups of the group bar and the tabs over the result list, in their order.
  enum Group : int { kSearchGroup, kManagementGroup, kFavouritesGroup, kQueryGroup };
  enum Tab : int { kCategoryTab, kKeywordTab, kDetailTab, kQueryTab };

  // The engine-authoring side of the window: the engine editor and the template tester.
  void BuildAuthoringActions();
  EngineEditorSetup EditorSetup();
  void OpenHelpPage();

  // The customer-management side of the window: the detail panel, the favourites, the
  // result list's own commands and the maintenance of the stored records.
  void BuildRecordActions();
  void BuildRecordMenus(QMenu* favourites, QMenu* view);
  QWidget* BuildResultPage();
  // Lists the stored records of the engine selected in the view, unless it was listed last.
  void EngineSelected(QTableView* view);
  void ListQuery();
  // The group bar's groups switch the view between the engine lists and customer management.
  void GroupOpened(int index);
  bool InManagementMode() const;
  void ShowSearchView();
  void ShowManagementView();
  void ShowQueryPanel();
  void ShowModeChecks();
  void RecordRowChanged(const QModelIndex& current);
  void OpenRecordSource(const QModelIndex& index);
  void OpenSourceLink(const QString& address);
  void SortResultColumn(int column);
  void ShowResultMenu(const QPoint& position);
  void StartCompanionQuery();
  void UpdateRecordCommands();

  void FolderChosen(std::int64_t folderId);
  // Rows of the result list the person selected, and the stored ids among them.
  std::vector<int> SelectedResultRows() const;
  std::vector<std::int64_t> StoredIdsOf(const std::vector<int>& rows) const;
  void PutSelectedIntoFolder();
  void TakeSelectedOutOfFavourites();
  // After records left the listing: a folder is listed again, other listings lose the rows.
  void RecordsMoved(const std::vector<int>& rows);
  void NewFavouriteFolder();
  void RenameFavouriteFolder();
  void DeleteFavouriteFolder();
  bool FolderCommandAllowed();

  // What the cleaning windows start from: the selected engine of the engine list shown and
  // the selected category; the keyword page names its engines as a category when asked.
  records::CleaningRange CleaningPresets(bool keywordEnginesAsCategory) const;
  void FilterDuplicates();
  void ExportRecords();
  // "群发邮件": the mail merge over every record of the current listing.
  void StartMailMerge();
  // The e-mail address of the record the detail panel shows onto the do-not-contact list.
  void AddRecordToDoNotContact();
  // One mail to the record the detail panel shows, from the template; the template and
  // the sending account's settings.
  void SendMailToShownRecord();
  void OpenMailTemplate();
  void OpenMailSettings();
  void WriteContactList(int list);
  void FormatRecords();
  void ClearEngineData();
  void ResetAllEngines();
  void CompactStore();
  // The engine rows show the stored state again and the listing follows the store.
  void ShowMaintenanceDone(const std::vector<int>& engineRows);
  void ShowEngineCountsAgain();
  // "检查引擎" of the engine lists' pop-up menu (MainWindowEngineCheck.cpp).
  QAction* EngineCheckAction();

  // The local day of the window's clock.
  QDate Today() const;
  QTableView* CurrentEngineView() const;
  EngineListModel* CurrentEngineModel() const;
  // Rows of the engine list (its stored order), whatever order the view sorts them in.
  int SelectedEngineRow() const;
  void SelectEngineRow(int row);
  store::CategoryNode* SelectedNode() const;
  QTreeWidgetItem* ItemOfNode(const store::CategoryNode* node) const;

  app::AppState state_;
  const Clock& clock_;
  app::ProgramLauncher& launcher_;
  app::PowerActions& power_;
  app::SearchSchedule schedule_;
  QTimer* scheduleTimer_ = nullptr;  // "timTask", on exactly when TeskAuto is
  // A search the schedule started stops at this time when its end time is on.
  std::optional<app::LocalTime> scheduledEnd_;
  bool stoppedAtEndTime_ = false;
  app::StartupOutcome outcome_ = app::StartupOutcome::Ready;
  QtOwnerThread owner_;
  harvest::ResultBuffer results_;
  std::unique_ptr<harvest::SearchController> controller_;
  std::unique_ptr<EngineFileActions> engineFiles_;
  TemplateTesterWindow* tester_ = nullptr;  // made once, hidden when closed
  EngineListModel* searchModel_ = nullptr;  // the engine list of the running search
  bool searchIdle_ = true;
  bool copyArmed_ = false;  // an engine list took the focus since the last category change
  bool treeReverting_ = false;
  bool scrollPending_ = false;
  bool saveFailureShown_ = false;  // the message of a failed save came in this search
  std::size_t saveTotal_ = 0;
  QTimer* elapsedClock_ = nullptr;  // ticks once a second while a search runs
  UpdateCheck* updateCheck_ = nullptr;
  std::chrono::system_clock::time_point searchStartedAt_;

  EngineListModel* categoryModel_ = nullptr;
  EngineListModel* keywordModel_ = nullptr;
  ResultListModel* resultModel_ = nullptr;
  RecordBrowser* recordBrowser_ = nullptr;
  // The engine row whose records were listed last; none after a search and a reload.
  std::optional<std::pair<const QTableView*, int>> listedEngineRow_;
  int openGroup_ = 0;
  int lastRecordRow_ = -1;  // the result-list row the detail panel shows
  // A query was listed from the query tab, which still shows: the export writes that query.
  bool queryShown_ = false;

  QToolBox* groupBar_ = nullptr;
  QTreeWidget* categoryTree_ = nullptr;
  QTabWidget* enginePages_ = nullptr;
  QTableView* categoryEngineView_ = nullptr;
  QTableView* keywordEngineView_ = nullptr;
  QLineEdit* keywordEdit_ = nullptr;
  QComboBox* regionBox_ = nullptr;
  QTableView* resultView_ = nullptr;
  PagingBar* pagingBar_ = nullptr;
  QueryPanel* queryPanel_ = nullptr;
  QPlainTextEdit* debugLog_ = nullptr;
  QSplitter* centreSplitter_ = nullptr;
  QSplitter* rightSplitter_ = nullptr;
  QLabel* storeWarning_ = nullptr;  // over the window while the stores cannot be written
  std::array<QLabel*, 4> panels_{};
  QProgressBar* progress_ = nullptr;
  QMenu* engineMenu_ = nullptr;
  QMenu* treeMenu_ = nullptr;
  QMenu* resultMenu_ = nullptr;
  RecordDetailPanel* detailPanel_ = nullptr;
  FavouritesTree* favouritesTree_ = nullptr;

  QAction* actStart_ = nullptr;      // "开始搜索(&B)"
  QAction* actStop_ = nullptr;       // "停止搜索(&S)"
  QAction* tbSearch_ = nullptr;      // "搜索"
  QAction* tbStop_ = nullptr;        // "停止"
  QAction* actDebug_ = nullptr;      // "切换到调试模式"
  QAction* actExit_ = nullptr;       // "退出(&E)"
  QAction* tbExit_ = nullptr;        // "退出"
  QAction* actNewEngine_ = nullptr;  // "新建引擎(&N)"
  QAction* actWizard_ = nullptr;     // "向导(&W)"
  QAction* actEditEngine_ = nullptr;
  QAction* tbEditEngine_ = nullptr;
  QAction* actDeleteEngine_ = nullptr;
  QAction* actMatchTest_ = nullptr;  // "采集模板匹配测试(&T)"
  QAction* actCheckAll_ = nullptr;
  QAction* actClearAll_ = nullptr;
  QAction* tbCopy_ = nullptr;  // "复制": enabled when an engine list takes the focus
  QAction* tbPaste_ = nullptr;
  QAction* actCopyEngine_ = nullptr;
  QAction* actPasteEngine_ = nullptr;
  QAction* actImportEngine_ = nullptr;
  QAction* actExportEngine_ = nullptr;
  QAction* tbUp_ = nullptr;
  QAction* tbDown_ = nullptr;
  QAction* actMoveTo_ = nullptr;
  QAction* actClearData_ = nullptr;
  QAction* actNewSort_ = nullptr;
  QAction* actEditSort_ = nullptr;
  QAction* actDeleteSort_ = nullptr;
  QAction* actImportList_ = nullptr;
  QAction* actExportCategory_ = nullptr;
  QAction* actResetAll_ = nullptr;  // "全部清空(&A)"
  QAction* actCompact_ = nullptr;
  QAction* actQuery_ = nullptr;  // "综合查询(&S)", on the tool bar "查询"
  QAction* tbQuery_ = nullptr;
  QAction* actAddFavourite_ = nullptr;
  QAction* actRemoveFavourite_ = nullptr;
  QAction* actNewFavFolder_ = nullptr;
  QAction* actEditFavFolder_ = nullptr;
  QAction* actDeleteFavFolder_ = nullptr;
  QAction* actExportData_ = nullptr;  // "导出数据(&E)"
  QAction* tbExportData_ = nullptr;
  QList<QAction*> contactListActions_;  // e-mail, telephone, fax, mobile, custom lines
  QAction* actFilterDuplicates_ = nullptr;
  QAction* tbFilter_ = nullptr;  // "过滤"
  QAction* actFormatRecords_ = nullptr;
  DesktopShell desktop_;
  TipStripWindow* tipStrip_ = nullptr;  // made once, hidden when closed
  NetworkMonitor* network_ = nullptr;
  QSystemTrayIcon* tray_ = nullptr;
  bool trayMissingTold_ = false;
  SpinnerLabel* networkPicture_ = nullptr;  // turns while online
  QLabel* offlinePicture_ = nullptr;
  QLabel* networkText_ = nullptr;
  QToolButton* categoryBarButton_ = nullptr;
  QAction* actHideToTray_ = nullptr;   // "隐藏窗口到任务栏(&T)"
  QAction* actTipStrip_ = nullptr;     // "显示搜索提示栏"
  QAction* actCategoryBar_ = nullptr;  // "分类栏"
  QAction* actStatusBar_ = nullptr;    // "状态栏"
  QAction* actTips_ = nullptr;         // " 日积月累(&T)"
  QAction* actVisitSite_ = nullptr;    // "访问网站(&H)"
  QAction* actContact_ = nullptr;      // "联系我们(&E)"
  QAction* actBrowser_ = nullptr;      // "浏览器(&B)..."
  QAction* actSubmitSite_ = nullptr;   // "提交新网站"
  QAction* actMailMerge_ = nullptr;
  QAction* actDoNotContact_ = nullptr;
  QAction* dxViewSearch_ = nullptr;  // "企业名录搜索模式"
  QAction* dxViewGL_ = nullptr;      // "客户管理模式"
};

}  // namespace qorvane::ui
