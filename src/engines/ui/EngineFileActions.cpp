/*
 * Runs the main window's engine file and clipboard commands against an EngineListHost, which
 * supplies the selection, the dialog parent and the log, and receives new rows. Copy only records
 * the selected engine's ID in the shared copySlot. Paste and import need a selected category node
 * and no search running, and each engine they store is appended to the active list. File paths go
 * to the engines file functions in the local file-system encoding.
 */
#include "engines/ui/EngineFileActions.h"

#include <QFile>
#include <exception>
#include <optional>
#include <vector>

#include "base/ui/FileDialog.h"
#include "base/ui/MessageBox.h"
#include "engines/EngineCategory.h"
#include "engines/EngineClipboard.h"
#include "engines/EngineFile.h"
#include "engines/EngineImport.h"

namespace qorvane::ui {
namespace {

QString Q(const char* text) {
  return QString::fromUtf8(text);
}

// encodeName gives the path in the local 8-bit encoding for the std::string file functions.
std::string LocalPath(const QString& fileName) {
  return QFile::encodeName(fileName).toStdString();
}

}  // namespace

EngineFileActions::EngineFileActions(EngineListHost& host, const store::Stores& stores,
                                     const store::EngineList& categoryEngines, int& copySlot,
                                     const std::string& engineFieldKey)
    : host_(host),
      stores_(stores),
      categoryEngines_(categoryEngines),
      copySlot_(copySlot),
      engineFieldKey_(engineFieldKey) {}

void EngineFileActions::CopyEngine() {
  const store::Engine* engine = host_.SelectedEngine();
  // With no engine selected, the slot keeps its earlier value.
  if (engine == nullptr) {
    return;
  }
  copySlot_ = engine->ID;
  host_.CopySlotChanged();
}

void EngineFileActions::PasteEngine() {
  const store::CategoryNode* node = host_.SelectedCategoryNode();
  if (node == nullptr || host_.IsSearching()) {
    return;
  }
  const std::optional<int> id = engines::PasteEngine(
      stores_, copySlot_, engines::CategoryOfNode(node->record), host_.KeywordPageActive());
  // A nullopt means nothing was stored, so no row is added.
  if (id) {
    host_.AppendEngineRow(*id);
  }
}

void EngineFileActions::ImportEngines() {
  const store::CategoryNode* node = host_.SelectedCategoryNode();
  if (node == nullptr || host_.IsSearching()) {
    return;
  }
  const engines::EngineCategory category = engines::CategoryOfNode(node->record);
  // An unset category stops the command before any file dialog opens.
  if (!category.IsSet()) {
    return;
  }
  QWidget* parent = host_.DialogParent();
  const QString fileName = FileDialog::GetOpenFileName(parent, Q(engines::kEngineFileFilter));
  if (fileName.isEmpty()) {
    return;
  }
  engines::ImportResult result;
  try {
    result = engines::ImportEngineFile(stores_, LocalPath(fileName), category,
                                       host_.KeywordPageActive(), engineFieldKey_);
  } catch (const std::exception& error) {
    host_.Log(QString::fromUtf8(error.what()));
  }
  if (!result.Imported()) {
    host_.Log(QStringLiteral("engine import of %1 refused: %2")
                  .arg(fileName, QString::fromStdString(result.refusal)));
  }
  // Every ID the import reports is appended, even when a refusal was logged above.
  for (const int id : result.engineIds) {
    host_.AppendEngineRow(id);
  }
  // Once a file has been chosen, a summary box always appears.
  MessageBox::Information(parent, QString::fromStdString(engines::ImportMessage(result)));
}

void EngineFileActions::ExportEngine() {
  const store::Engine* engine = host_.SelectedEngine();
  if (engine == nullptr) {
    return;
  }
  QWidget* parent = host_.DialogParent();
  const QString fileName = FileDialog::GetSaveFileName(
      parent, Q(engines::kEngineFileFilter),
      QString::fromStdString(engines::ProposedFileName(engine->NAME)), QStringLiteral("cpt"));
  if (fileName.isEmpty()) {
    return;
  }
  // One engine is written as a one-element list, and the box reports success or failure.
  const bool written = engines::WriteEngineFile(LocalPath(fileName), {*engine});
  MessageBox::Information(parent, Q(written ? engines::kExportSucceeded : engines::kExportFailed));
}

void EngineFileActions::ExportCategory() {
  // An empty category list opens no dialog, and the dialog offers no proposed name.
  if (categoryEngines_.Count() == 0) {
    return;
  }
  const QString fileName = FileDialog::GetSaveFileName(
      host_.DialogParent(), Q(engines::kEngineFileFilter), QString(), QStringLiteral("cpt"));
  if (fileName.isEmpty()) {
    return;
  }
  std::vector<store::Engine> engines;
  engines.reserve(categoryEngines_.Rows().size());
  for (const store::EngineRow& row : categoryEngines_.Rows()) {
    engines.push_back(row.engine);
  }
  // Failure only goes to the debug log; no message box follows either way.
  if (!engines::WriteEngineFile(LocalPath(fileName), engines)) {
    host_.Log(QStringLiteral("engine export failed: ") + fileName);
  }
}

}  // namespace qorvane::ui
