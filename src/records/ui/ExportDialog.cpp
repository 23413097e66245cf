/*
 * Collects an export's target file, field list, engines and time range, then writes the selected
 * records on a CleaningRun thread while a progress bar fills. Confirm checks its inputs in a fixed
 * order, and only then disables OK, shows the busy cursor and sets running_. RunEnded or reject
 * undoes those steps exactly once, and running_ decides which of them does it. A query preset from
 * the main window replaces the engine and time choices. Cancelling makes the per-record callback
 * throw, so the writer never finishes.
 */
#include "records/ui/ExportDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <memory>

#include "base/Strings.h"
#include "base/ui/DialogButtons.h"
#include "base/ui/FileDialog.h"
#include "base/ui/MessageBox.h"
#include "records/export/ExportFields.h"
#include "records/export/ExportTexts.h"
#include "records/export/TableFileWriter.h"
#include "records/ui/CleaningRun.h"
#include "records/ui/ExportFieldChooser.h"
#include "store/ui/EnginePickerDialog.h"

namespace qorvane::ui {
namespace {

// Caption and pattern alternate, separated by '|'. The format actually written is decided from the
// file's extension in Confirm, not from the filter picked.
constexpr const char* kFileFilter =
    "公司信息Excel文件(*.xls)|*.xls|公司信息Excel 2007文件(*.xlsx)|*.xlsx|"
    "公司信息CSV文件(*.csv)|*.csv|公司信息数据库文件(*.db)|*.db|公司信息文本文件(*.txt)|*.txt";
constexpr const char* kUnknownFormat = "导出文件的类型只能是 xls、xlsx、csv、db 或 txt";
// The number of entries the constructor adds to fields_: the all-fields entry and five single
// fields. Entries from this index on are lists made with ChooseFields.
constexpr int kFixedFieldEntries = 6;
// Progress reaches the window at most this often (in records), not once per record.
constexpr std::int64_t kProgressEvery = 1000;

// A run stopped by closing the dialog leaves no file: the writer never finishes.
struct ExportCancelled : std::exception {};

QRadioButton* Option(const char* caption, const char* name, QWidget* parent) {
  auto* option = new QRadioButton(QString::fromUtf8(caption), parent);
  option->setObjectName(QString::fromLatin1(name));
  return option;
}

// "12,15" → {12, 15}; nullopt for anything that is not a list of ids.
std::optional<std::vector<std::int64_t>> EngineIds(const QString& text) {
  std::vector<std::int64_t> ids;
  // Empty parts are skipped, so "12,,15" still gives {12, 15}. An empty text gives an empty list,
  // which Selection then refuses. A negative or unparsable part makes the whole text invalid.
  for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const std::optional<std::int64_t> id = text::ParseInteger(part.trimmed().toStdString());
    if (!id || *id < 0) {
      return std::nullopt;
    }
    ids.push_back(*id);
  }
  return ids;
}

}  // namespace

ExportDialog::ExportDialog(const store::Stores& stores, ExportPresets presets, QWidget* parent)
    : QDialog(parent), stores_(stores), presets_(std::move(presets)) {
  setObjectName(QStringLiteral("frmExport"));
  setWindowTitle(QStringLiteral("导出数据"));
  auto* banner = new QLabel(QStringLiteral("导出数据功能可以按您的要求自定义导出多种数据"), this);

  file_ = new QLineEdit(this);
  file_->setObjectName(QStringLiteral("edtFile"));
  file_->setReadOnly(true);
  auto* browse = new QPushButton(QStringLiteral("浏览"), this);
  browse->setObjectName(QStringLiteral("btnBrowse"));
  connect(browse, &QPushButton::clicked, this, &ExportDialog::Browse);
  fields_ = new QComboBox(this);
  fields_->setObjectName(QStringLiteral("cblField"));
  fields_->addItems({QString::fromUtf8(records::kAllFields), QStringLiteral("公司名称"),
                     QStringLiteral("联系电话"), QStringLiteral("手机号码"),
                     QStringLiteral("传真号码"), QStringLiteral("邮件地址")});
  auto* custom = new QPushButton(QStringLiteral("自定义"), this);
  custom->setObjectName(QStringLiteral("btnCustom"));
  connect(custom, &QPushButton::clicked, this, &ExportDialog::ChooseFields);
  auto* target = new QGridLayout;
  target->addWidget(new QLabel(QStringLiteral("导出文件："), this), 0, 0);
  target->addWidget(file_, 0, 1);
  target->addWidget(browse, 0, 2);
  target->addWidget(new QLabel(QStringLiteral("导出字段："), this), 1, 0);
  target->addWidget(fields_, 1, 1);
  target->addWidget(custom, 1, 2);

  engineGroup_ = new QGroupBox(QStringLiteral("导出网站："), this);
  engineGroup_->setObjectName(QStringLiteral("grdMain"));
  allEngines_ = Option("全部引擎", "rdoAll", engineGroup_);
  category_ = Option("当前分类", "rdoSort", engineGroup_);
  currentEngine_ = Option("当前引擎", "rdoDQ", engineGroup_);
  chosenEngines_ = Option("指定引擎", "rdoCurEngine", engineGroup_);
  chosenIds_ = new QLineEdit(engineGroup_);
  chosenIds_->setObjectName(QStringLiteral("edtCurEngine"));
  chosenIds_->setReadOnly(true);
  // The id field is read-only too; the event filter uses its focus to switch to the chosen-engines
  // option.
  chosenIds_->installEventFilter(this);
  chooseEngines_ = new QPushButton(QStringLiteral("选择"), engineGroup_);
  chooseEngines_->setObjectName(QStringLiteral("btnSelectEngine"));
  // Enabled only by eventFilter, once the id field gets focus.
  chooseEngines_->setEnabled(false);
  connect(chooseEngines_, &QPushButton::clicked, this, &ExportDialog::ChooseEngines);
  auto* engineLayout = new QGridLayout(engineGroup_);
  engineLayout->addWidget(allEngines_, 0, 0);
  engineLayout->addWidget(category_, 0, 1);
  engineLayout->addWidget(currentEngine_, 0, 2);
  engineLayout->addWidget(chosenEngines_, 1, 0);
  engineLayout->addWidget(chosenIds_, 1, 1);
  engineLayout->addWidget(chooseEngines_, 1, 2);
  // Without a current engine, that option cannot be taken, and the current category becomes the
  // default.
  if (presets_.engineId != 0) {
    currentEngine_->setChecked(true);
  } else {
    currentEngine_->setEnabled(false);
    category_->setChecked(true);
  }

  timeGroup_ = new QGroupBox(QStringLiteral("数据范围："), this);
  timeGroup_->setObjectName(QStringLiteral("grdFW"));
  auto* allTime = Option("全部数据", "rdoAllData", timeGroup_);
  allTime->setChecked(true);
  neverExported_ = Option("最新数据", "rdoNew", timeGroup_);
  neverExported_->setToolTip(QStringLiteral("还没有导出过的记录"));
  loadedToday_ = Option("当天搜索数据", "rdoToday", timeGroup_);
  auto* timeLayout = new QHBoxLayout(timeGroup_);
  timeLayout->addWidget(allTime);
  timeLayout->addWidget(neverExported_);
  timeLayout->addWidget(loadedToday_);

  auto* queryGroup = new QGroupBox(QStringLiteral("导出范围："), this);
  queryGroup->setObjectName(QStringLiteral("grd"));
  auto* queryResult = Option("查询结果", "rdoQuery", queryGroup);
  queryResult->setChecked(true);
  auto* queryLayout = new QHBoxLayout(queryGroup);
  queryLayout->addWidget(queryResult);
  queryLayout->addWidget(Option("当前收藏夹", "rdoFav", queryGroup));
  // A query shown in the window is what gets exported; the engine and time choices go.
  queryGroup->setVisible(presets_.query.has_value());
  engineGroup_->setVisible(!presets_.query.has_value());
  timeGroup_->setVisible(!presets_.query.has_value());

  const OkCancelButtons buttons = AddOkCancelButtons(*this, [this] { Confirm(); });
  ok_ = buttons.ok;
  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("proStatus"));
  progress_->hide();

  run_ = new CleaningRun(this);
  // The progress text is ignored. Both counts are clamped because QProgressBar takes int.
  connect(run_, &CleaningRun::Progressed, this, [this](const QString&, qint64 done, qint64 total) {
    progress_->setMaximum(static_cast<int>(std::min<qint64>(total, INT32_MAX)));
    progress_->setValue(static_cast<int>(std::min<qint64>(done, INT32_MAX)));
  });
  connect(run_, &CleaningRun::Finished, this, &ExportDialog::RunEnded);

  auto* layout = new QVBoxLayout(this);
  // A fixed size lets the dialog shrink around whichever groups the query preset hides.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(banner);
  layout->addLayout(target);
  layout->addWidget(engineGroup_);
  layout->addWidget(timeGroup_);
  layout->addWidget(queryGroup);
  layout->addWidget(buttons.box);
  layout->addWidget(progress_);
}

ExportDialog::~ExportDialog() = default;

bool ExportDialog::eventFilter(QObject* watched, QEvent* event) {
  // Focus on the id field selects the chosen-engines option and enables its picker. The event is
  // not consumed here, so the field still receives its focus.
  if (watched == chosenIds_ && event->type() == QEvent::FocusIn) {
    chosenEngines_->setChecked(true);
    chooseEngines_->setEnabled(true);
  }
  return QDialog::eventFilter(watched, event);
}

void ExportDialog::Browse() {
  // The current path is offered as the starting name. An empty answer, as from a cancelled dialog,
  // keeps the old path.
  const QString name =
      FileDialog::GetSaveFileName(this, QString::fromUtf8(kFileFilter), file_->text(), "xls");
  if (!name.isEmpty()) {
    file_->setText(name);
  }
}

void ExportDialog::ChooseFields() {
  // Every list made here before comes back into the chooser to be changed.
  const QString prefill =
      fields_->currentIndex() >= kFixedFieldEntries ? fields_->currentText() : QString();
  ExportFieldChooser chooser(prefill, this);
  if (chooser.exec() != QDialog::Accepted) {
    return;
  }
  const QString chosen = chooser.FieldList();
  // An empty or unchanged list adds nothing. Any other list is appended as a new entry and
  // selected, and the entry it was made from stays in the list.
  if (!chosen.isEmpty() && chosen != prefill) {
    fields_->addItem(chosen);
    fields_->setCurrentIndex(fields_->count() - 1);
  }
}

void ExportDialog::ChooseEngines() {
  EnginePickerDialog picker(stores_, this);
  // The picker's id text replaces the field only when the picker is accepted with something
  // chosen. EngineIds parses it later, in Selection.
  if (picker.exec() == QDialog::Accepted && !picker.SelectedIds().isEmpty()) {
    chosenIds_->setText(picker.SelectedIds());
  }
}

std::optional<records::ExportSelection> ExportDialog::Selection() {
  records::ExportSelection selection;
  selection.today = presets_.today;
  // A query preset returns early: the engine and time options are hidden then, and time is never
  // set here.
  if (presets_.query) {
    selection.engines = records::ExportEngines::Query;
    selection.query = *presets_.query;
    return selection;
  }
  if (allEngines_->isChecked()) {
    selection.engines = records::ExportEngines::All;
  } else if (category_->isChecked()) {
    selection.engines = records::ExportEngines::Category;
    selection.category = presets_.category;
  } else {
    // Reached for both the current-engine and the chosen-engines option; the current engine
    // becomes a one-element id list.
    selection.engines = records::ExportEngines::Chosen;
    if (currentEngine_->isChecked()) {
      selection.engineIds = {presets_.engineId};
    } else if (const auto ids = EngineIds(chosenIds_->text()); ids && !ids->empty()) {
      selection.engineIds = *ids;
    } else {
      // An invalid or empty id text shows this message and yields nullopt, which Confirm treats as
      // a stop without a further message.
      MessageBox::Information(this, QString::fromUtf8(records::kExportNeedsEngines));
      return std::nullopt;
    }
  }
  selection.time = neverExported_->isChecked() ? records::ExportTime::NeverExported
                   : loadedToday_->isChecked() ? records::ExportTime::LoadedToday
                                               : records::ExportTime::All;
  return selection;
}

void ExportDialog::Confirm() {
  // The checks run in order: file, fields, engine selection, file format, then the store lookups.
  // Each failure shows one message and leaves the dialog as it was.
  const QString path = file_->text().trimmed();
  if (path.isEmpty()) {
    MessageBox::Information(this, QString::fromUtf8(records::kExportNeedsFile));
    file_->setFocus();
    return;
  }
  if (fields_->currentText().trimmed().isEmpty()) {
    MessageBox::Information(this, QString::fromUtf8(records::kExportNeedsFields));
    fields_->setFocus();
    return;
  }
  const std::optional<records::ExportSelection> selection = Selection();
  if (!selection) {
    return;
  }
  const std::optional<records::ExportFormat> format = records::FormatOfFile(path.toStdString());
  if (!format) {
    MessageBox::Information(this, QString::fromUtf8(kUnknownFormat));
    return;
  }
  std::vector<records::ExportColumn> columns;
  std::int64_t count = 0;
  // Both the column list and the record count come from the stores. Any exception is shown as a
  // message, and no run starts.
  try {
    columns = records::ExportColumnsOf(stores_.Db(store::StoreId::Company),
                                       fields_->currentText().toStdString());
    count = records::CountSelection(stores_, *selection);
  } catch (const std::exception& error) {
    MessageBox::Information(this, QString::fromUtf8(error.what()));
    return;
  }
  // Only for the xls format is the user asked here. Past the per-file limit the question defaults
  // to Yes, and a No stops before anything is written.
  if (*format == records::ExportFormat::Xls && count > records::kRecordsPerXlsFile &&
      !MessageBox::Question(this, QString::fromUtf8(records::kExportSplitsFiles),
                            MessageBox::Answer::Yes)) {
    return;
  }
  ok_->setEnabled(false);
  progress_->setValue(0);
  progress_->show();
  QApplication::setOverrideCursor(Qt::BusyCursor);
  running_ = true;
  // Held by shared_ptr because std::function needs a copyable callable. The lambda below owns the
  // writer for as long as the worker runs.
  auto writer = std::shared_ptr<records::TableFileWriter>(
      records::MakeTableFileWriter(*format, path.toStdString()));
  run_->Start([this, selection = *selection, columns, writer](records::CleaningProgress& run) {
    records::WriteSelection(stores_, selection, columns, *writer,
                            [&run](std::int64_t written, std::int64_t total) {
                              // Checked once per written record. The throw unwinds WriteSelection,
                              // and CleaningRun turns it into Finished with an error text.
                              if (run.CancelRequested()) {
                                throw ExportCancelled();
                              }
                              // With 2,500 records, progress is reported at 1,000, 2,000 and
                              // 2,500; the last report makes the bar end full.
                              if (written % kProgressEvery == 0 || written == total) {
                                run.Report(std::string(), written, total);
                              }
                            });
  });
}

void ExportDialog::RunEnded(const QString& error) {
  // After reject has cancelled a run, that run's Finished still arrives. running_ is already false
  // by then, so the cursor is not restored twice and no failure message appears for the cancel.
  if (!running_) {
    return;
  }
  running_ = false;
  QApplication::restoreOverrideCursor();
  ok_->setEnabled(true);
  if (error.isEmpty()) {
    MessageBox::Information(this, QString::fromUtf8(records::kExportDone));
  } else {
    MessageBox::Information(
        this, QString::fromUtf8(records::kExportFailed) + QStringLiteral("\n") + error);
  }
}

void ExportDialog::reject() {
  if (running_) {
    // The file under way is never finished: nothing of it is left behind.
    run_->CancelAndWait();
    running_ = false;
    // Each setOverrideCursor in Confirm is paired with exactly one restore, made either here or in
    // RunEnded.
    QApplication::restoreOverrideCursor();
  }
  QDialog::reject();
}

}  // namespace qorvane::ui
