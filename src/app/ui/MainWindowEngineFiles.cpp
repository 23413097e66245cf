// The main window's engine-file and engine-clipboard commands: export one engine or the
// category list to a "*.cpt" file, import a file into the selected category, copy an engine
// and paste it into the selected category.

#include <QFile>
#include <QTableView>

#include "app/ui/MainWindow.h"
#include "base/ui/FileDialog.h"
#include "base/ui/MessageBox.h"
#include "engines/EngineCategory.h"
#include "engines/EngineClipboard.h"
#include "engines/EngineFile.h"
#include "engines/EngineImport.h"
#include "store/EngineCatalogue.h"
#include "store/ui/EngineListModel.h"

namespace qorvane::ui {
namespace {

// Turns the UTF-8 caption and filter constants into QStrings.
QString Q(const char* text) {
  return QString::fromUtf8(text);
}

// QFile::encodeName gives the name in the local 8-bit file-name encoding, so the engine-file
// functions get a std::string path that names the same file.
std::string LocalPath(const QString& fileName) {
  return QFile::encodeName(fileName).toStdString();
}

}  // namespace

// The tool-bar "复制" alone follows this flag; the menu's copy command is not touched here.
void MainWindow::EnableCopy(bool enabled) {
  tbCopy_->setEnabled(enabled);
}

void MainWindow::CopyEngine() {
  // The row is in the list's stored order, so it indexes Rows() directly even when the view sorts
  // differently; a negative row means nothing is selected.
  const int row = SelectedEngineRow();
  if (row < 0) {
    return;
  }
  // Only the engine's ID goes into the slot, and paste reads the engine from the stores by that
  // ID; refreshing the idle commands lets the commands that depend on the slot follow it.
  state_.engineCopySlot =
      state_.CurrentEngineList().Rows()[static_cast<std::size_t>(row)].engine.ID;
  UpdateIdleCommands();
}

void MainWindow::PasteEngine() {
  const store::CategoryNode* node = SelectedNode();
  if (node == nullptr || IsSearching()) {
    return;
  }
  const bool keywordPage = state_.currentPage == app::EnginePage::Keyword;
  // A row is added only when PasteEngine returns the new engine's ID; with no ID the lists stay as
  // they were.
  const std::optional<int> id = engines::PasteEngine(
      state_.stores, state_.engineCopySlot, engines::CategoryOfNode(node->record), keywordPage);
  if (id) {
    AppendEngineRow(*id);
  }
}

void MainWindow::ImportEngines() {
  const store::CategoryNode* node = SelectedNode();
  if (node == nullptr || IsSearching()) {
    return;
  }
  const engines::EngineCategory category = engines::CategoryOfNode(node->record);
  // A node without a set category cannot take engines, so the import stops before any file dialog
  // opens.
  if (!category.IsSet()) {
    return;
  }
  const QString fileName = FileDialog::GetOpenFileName(this, Q(engines::kEngineFileFilter));
  if (fileName.isEmpty()) {
    return;
  }
  const bool keywordEngines = state_.currentPage == app::EnginePage::Keyword;
  engines::ImportResult result;
  // An exception is only logged; the result keeps the state it had before the call, and the
  // fileRead check below picks the message.
  try {
    result = engines::ImportEngineFile(state_.stores, LocalPath(fileName), category, keywordEngines,
                                       state_.config.engineFieldKey);
  } catch (const std::exception& error) {
    Log(QString::fromUtf8(error.what()));
  }
  if (!result.fileRead) {
    MessageBox::Information(this, Q(engines::kImportFailed));
    return;
  }
  for (const int id : result.engineIds) {
    AppendEngineRow(id);
  }
  MessageBox::Information(this, Q(engines::kImportSucceeded));
}

void MainWindow::ExportEngine() {
  const int row = SelectedEngineRow();
  if (row < 0) {
    return;
  }
  const store::Engine& engine =
      state_.CurrentEngineList().Rows()[static_cast<std::size_t>(row)].engine;
  const QString fileName = FileDialog::GetSaveFileName(
      this, Q(engines::kEngineFileFilter),
      QString::fromStdString(engines::ProposedFileName(engine.NAME)), QStringLiteral("cpt"));
  if (fileName.isEmpty()) {
    return;
  }
  // A one-engine list is written in the same file format as a whole category.
  const bool written = engines::WriteEngineFile(LocalPath(fileName), {engine});
  MessageBox::Information(this, Q(written ? engines::kExportSucceeded : engines::kExportFailed));
}

void MainWindow::ExportCategory() {
  // Always the category page's list, whatever page is shown; a failed write is only logged, with
  // no message box.
  const store::EngineList& list = state_.categoryEngines;
  if (list.Count() == 0) {
    return;
  }
  const QString fileName = FileDialog::GetSaveFileName(this, Q(engines::kEngineFileFilter),
                                                       QString(), QStringLiteral("cpt"));
  if (fileName.isEmpty()) {
    return;
  }
  std::vector<store::Engine> engines;
  engines.reserve(list.Rows().size());
  for (const store::EngineRow& row : list.Rows()) {
    engines.push_back(row.engine);
  }
  if (!engines::WriteEngineFile(LocalPath(fileName), engines)) {
    Log(QStringLiteral("engine export failed: ") + fileName);
  }
}

void MainWindow::AppendEngineRow(int id) {
  EngineListModel* model = CurrentEngineModel();
  // The engine is loaded as a keyword or a category engine to match the current model's list; when
  // the load gives nothing, no row is added.
  std::optional<store::Engine> engine = store::LoadEngine(
      state_.stores, id, model->List().IsKeywordList(), state_.config.engineFieldKey);
  if (engine) {
    model->Append(std::move(*engine));
  }
}

}  // namespace qorvane::ui
