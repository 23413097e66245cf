// The main window's engine authoring: the engine editor for a new or the selected engine (or
// the wizard for a new one), and the template tester.

#include <QAction>
#include <QDir>
#include <QTimer>
#include <QUrl>

#include "app/SearchSettingsOf.h"
#include "app/ui/MainWindow.h"
#include "app/ui/OwnBrowser.h"
#include "base/ui/AppIcons.h"
#include "engines/authoring/EngineDraft.h"
#include "engines/ui/EngineEditorDialog.h"
#include "engines/ui/TemplateTesterWindow.h"
#include "store/EngineCatalogue.h"
#include "store/ui/EngineListModel.h"

namespace qorvane::ui {

// Wires the engine-authoring commands to the main window and runs the engine editor over a draft.
// The draft is either a new one seeded from the selected category node and the current page, or
// one loaded for the selected engine row. After the editor is accepted, the engine is read back
// from the stores and appended to, or refreshed in, its engine list model, so the list shows what
// was saved. EditorSetup gathers the stores, field key, debug flag and window callbacks that each
// editor uses. One template tester window is built here and only shown later.
void MainWindow::BuildAuthoringActions() {
  actNewEngine_ = Command("新建引擎(&N)", "actNewEngine", true);
  connect(actNewEngine_, &QAction::triggered, this, [this] { NewEngine(EditorStart::Boxes); });
  actWizard_ = Command("向导(&W)", "actWizard", true);
  connect(actWizard_, &QAction::triggered, this, [this] { NewEngine(EditorStart::Wizard); });
  actEditEngine_ = Command("编辑引擎(&E)", "actEditEngine", true);
  tbEditEngine_ = Command("编辑", "tbEditEngine", true);
  tbEditEngine_->setIcon(ThemedIcon("document-edit", QStyle::SP_FileDialogDetailedView));
  for (QAction* edit : {actEditEngine_, tbEditEngine_}) {
    connect(edit, &QAction::triggered, this, &MainWindow::EditEngine);
  }
  // The tester asks for fetch options through this lambda, so it gets the settings as they stand
  // when it fetches, not as they were when the window was built.
  tester_ = new TemplateTesterWindow(
      [this] { return app::FetchOptionsOf(state_.settings, state_.appDir); }, this);
  actMatchTest_ = Command("采集模板匹配测试(&T)", "actMatchTest", true);
  connect(actMatchTest_, &QAction::triggered, this, &MainWindow::ShowTemplateTester);
}

EngineEditorSetup MainWindow::EditorSetup() {
  // A fresh setup is built for each editor, and debugMode is loaded once here, so an editor keeps
  // the value it opened with. Every callback captures this window, so the setup must not outlive
  // it.
  return {.stores = &state_.stores,
          .engineFieldKey = state_.config.engineFieldKey,
          .debugMode = state_.debugMode.load(),
          .fetchOptions = [this] { return app::FetchOptionsOf(state_.settings, state_.appDir); },
          .openHelp = [this] { OpenHelpPage(); },
          .logInToSite =
              [this](const std::string& site) {
                return CaptureSiteCookies(QString::fromStdString(site), this);
              },
          .openAddress = [this](const std::string& address) { OpenWebAddress(address); }};
}

void MainWindow::OpenHelpPage() {
  // The help page is a file under the application directory. It goes through OpenWebAddress as a
  // local file URL, the same path remote addresses take.
  const QString page = QDir(QString::fromStdString(state_.appDir))
                           .absoluteFilePath(QStringLiteral("help/index.html"));
  OpenWebAddress(QUrl::fromLocalFile(page).toString().toStdString());
}

void MainWindow::NewEngine(EditorStart start) {
  const store::CategoryNode* node = SelectedNode();
  // A new engine needs a selected category node, and none is made while a search runs.
  if (node == nullptr || IsSearching()) {
    return;
  }
  const int kind = node->record.CategoryKind;
  // Only the node's own kind is seeded. A region node with id 12 gives region 12 and industry
  // kNoCategory; an industry node gives the reverse.
  const int region = kind == store::kKindRegion ? node->record.id : engines::kNoCategory;
  const int industry = kind == store::kKindIndustry ? node->record.id : engines::kNoCategory;
  const bool keywordPage = state_.currentPage == app::EnginePage::Keyword;
  EngineEditorDialog editor(
      EditorSetup(), engines::NewEngineDraft(state_.stores, keywordPage, region, industry), this);
  if (start == EditorStart::Wizard) {
    // The wizard opens over the editor it fills, once that is on screen.
    QTimer::singleShot(0, &editor, &EngineEditorDialog::RunWizard);
  }
  // A cancelled editor leaves both engine lists untouched.
  if (editor.exec() != QDialog::Accepted) {
    return;
  }
  // The new engine joins the list of its kind, whichever tab it was made from.
  EngineListModel* model = editor.KeywordEngine() ? keywordModel_ : categoryModel_;
  // The engine is reloaded by the id the editor saved it under, with the target list's kind. It is
  // appended only if that load finds it.
  std::optional<store::Engine> engine =
      store::LoadEngine(state_.stores, editor.EngineId(), model->List().IsKeywordList(),
                        state_.config.engineFieldKey);
  if (engine) {
    model->Append(std::move(*engine));
  }
}

void MainWindow::EditEngine() {
  const int row = SelectedEngineRow();
  if (row < 0 || IsSearching()) {
    return;
  }
  store::EngineList& list = state_.CurrentEngineList();
  // The id is taken before the editor runs; the same row is refreshed afterwards.
  const int id = list.Rows()[static_cast<std::size_t>(row)].engine.ID;
  std::optional<engines::EngineDraft> draft =
      engines::LoadEngineDraft(state_.stores, id, state_.config.engineFieldKey);
  // If no draft can be loaded for the engine, no editor opens.
  if (!draft) {
    return;
  }
  EngineEditorDialog editor(EditorSetup(), std::move(*draft), this);
  if (editor.exec() != QDialog::Accepted) {
    return;
  }
  // The engine is reloaded with the list's own kind, so the refreshed row matches its neighbours.
  // RowChanged then repaints only that row.
  std::optional<store::Engine> engine =
      store::LoadEngine(state_.stores, id, list.IsKeywordList(), state_.config.engineFieldKey);
  if (engine) {
    list.Refresh(row, std::move(*engine));
    CurrentEngineModel()->RowChanged(row);
  }
}

void MainWindow::ShowTemplateTester() {
  tester_->ShowTester();
}

}  // namespace qorvane::ui
