/*
 * Builds the settings dialog from four groups of controls, fills them from a settings form and, on
 * OK, reads them back into a new form. Show copies each form field into its control and keeps a
 * working copy of the scheduled engine ids. The add, delete and clear buttons edit that copy, and
 * FillEngines redraws it with names from the stores. Confirm refuses the save while a search runs,
 * checks the form with CheckSettingsForm and focuses the field at fault. Only a form that passes
 * replaces form_, which Form hands back. The Build methods must run before Show, since Show writes
 * through the control pointers they set.
 */
#include "app/ui/SettingsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/ScheduleEngineIds.h"
#include "app/WeekDays.h"
#include "base/ui/DialogButtons.h"
#include "base/ui/MessageBox.h"
#include "store/ui/EnginePickerDialog.h"

namespace qorvane::ui {
namespace {

// fromStdString reads the bytes as UTF-8, so the form's std::string fields are taken to hold UTF-8
// text.
QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// The spin box clamps any value set later to [minimum, maximum], so a stored value outside the
// range shows as the nearer bound and is saved that way on OK.
QSpinBox* NumberBox(const char* name, int minimum, int maximum, QWidget* parent) {
  auto* box = new QSpinBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setRange(minimum, maximum);
  return box;
}

// Captions are UTF-8 literals; object names are plain Latin-1 identifiers that can be looked up
// with findChild.
QCheckBox* CheckBox(const char* caption, const char* name, QWidget* parent) {
  auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

// Only the position of the chosen item is read back, so the order of items is what the form
// stores.
QComboBox* ListBox(const char* name, const QStringList& items, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->addItems(items);
  return box;
}

// Hours and minutes only; seconds are not shown and TimeOfDayOf drops them on the way back.
QTimeEdit* TimeBox(const char* name, QWidget* parent) {
  auto* box = new QTimeEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setDisplayFormat(QStringLiteral("HH:mm"));
  return box;
}

QLabel* Label(const char* caption, QWidget* parent) {
  return new QLabel(QString::fromUtf8(caption), parent);
}

// Adds the stored seconds since midnight to 00:00; QTime wraps past a day, so 90000 seconds gives
// 90000 - 86400 = 3600, shown as 01:00.
QTime TimeOf(store::TimeOfDay time) {
  return QTime(0, 0).addSecs(time.seconds);
}

// Seconds since midnight from the hour and minute only, e.g. 08:30 gives 8*3600 + 30*60 = 30600;
// seconds in the QTime are lost.
store::TimeOfDay TimeOfDayOf(const QTime& time) {
  return store::TimeOfDay{time.hour() * 3600 + time.minute() * 60};
}

// A row of widgets in one cell, the last ones taking no extra room.
QWidget* Row(QWidget* parent, std::initializer_list<QWidget*> widgets) {
  // Zero margins keep the row's widgets aligned with plain widgets in the neighbouring grid cells;
  // each widget is reparented into the row.
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  for (QWidget* widget : widgets) {
    widget->setParent(row);
    layout->addWidget(widget);
  }
  layout->addStretch();
  return row;
}

}  // namespace

// form_ starts as the given form, so Form returns it unchanged when the dialog is cancelled or
// refused. All groups are built before the layout is filled, and Show runs last, once every
// control pointer is set.
SettingsDialog::SettingsDialog(const app::SettingsForm& form, const store::Stores& stores,
                               std::function<bool()> isSearching, QWidget* parent)
    : QDialog(parent), stores_(stores), isSearching_(std::move(isSearching)), form_(form) {
  setObjectName(QStringLiteral("frmOption"));
  setWindowTitle(QStringLiteral("选项"));
  auto* layout = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(BuildSearchGroup());
  left->addWidget(BuildProxyGroup());
  left->addWidget(BuildSystemGroup());
  left->addStretch();
  columns->addLayout(left);
  // The schedule group takes all extra width (stretch 1); the left column keeps its natural width
  // with its stretch below the groups.
  columns->addWidget(BuildScheduleGroup(), 1);
  layout->addLayout(columns);
  // Confirm is handed over as the OK action; it accepts only a form that passes its checks, so an
  // invalid form leaves the dialog open.
  layout->addWidget(AddOkCancelButtons(*this, [this] { Confirm(); }).box);
  Show(form);
}

QWidget* SettingsDialog::BuildSearchGroup() {
  auto* group = new QGroupBox(QStringLiteral("搜索"), this);
  auto* grid = new QGridLayout(group);
  // These ranges limit what can be typed: 1 to 32 threads, 1 to 5 sites at once, a 1 to 20 second
  // timeout.
  maxThread_ = NumberBox("spnMaxThread", 1, 32, group);
  maxSearch_ = NumberBox("spnMaxSearch", 1, 5, group);
  timeOut_ = NumberBox("spnTimeOut", 1, 20, group);
  // The form keeps the index, not the count: index 0 means no limit, index 3 means 300 records, so
  // reordering these items changes what a stored index means.
  autoSave_ = ListBox(
      "cbxAutoSave",
      {QStringLiteral("不限制"), QStringLiteral("100条记录"), QStringLiteral("200条记录"),
       QStringLiteral("300条记录"), QStringLiteral("500条记录"), QStringLiteral("800条记录"),
       QStringLiteral("1000条记录"), QStringLiteral("2000条记录")},
      group);
  pageSize_ = NumberBox("spnPageSize", 10, 10000, group);
  pauseOn_ = CheckBox("同一网站搜索", "chkPause", group);
  pauseRecords_ = NumberBox("spnPauseRecords", 10, 100000, group);
  pauseSeconds_ = NumberBox("spnPauseSeconds", 1, 32, group);
  hostConnections_ = NumberBox("spnHostConnections", 1, 32, group);
  hostPause_ = NumberBox("spnHostPause", 0, 60000, group);
  grid->addWidget(Label("搜索时最大线程：", group), 0, 0);
  grid->addWidget(maxThread_, 0, 1);
  grid->addWidget(Label("同时搜索网站数：", group), 1, 0);
  grid->addWidget(maxSearch_, 1, 1);
  grid->addWidget(Label("搜索超时时间：", group), 2, 0);
  grid->addWidget(Row(group, {timeOut_, Label("秒", group)}), 2, 1);
  grid->addWidget(Label("搜索时自动保存：", group), 3, 0);
  grid->addWidget(autoSave_, 3, 1);
  grid->addWidget(Label("搜索结果分页：", group), 4, 0);
  grid->addWidget(Row(group, {pageSize_, Label("条记录/页", group)}), 4, 1);
  // One row across both columns, read as: pause after N records for M seconds, switched on by the
  // check box.
  grid->addWidget(Row(group, {pauseOn_, pauseRecords_, Label("条数据后暂停", group), pauseSeconds_,
                              Label("秒", group)}),
                  5, 0, 1, 2);
  grid->addWidget(Label("每个网站同时连接数", group), 6, 0);
  grid->addWidget(hostConnections_, 6, 1);
  grid->addWidget(Label("同一网站请求间隔(毫秒)", group), 7, 0);
  grid->addWidget(hostPause_, 7, 1);
  return group;
}

QWidget* SettingsDialog::BuildProxyGroup() {
  auto* group = new QGroupBox(QStringLiteral("代理服务器"), this);
  auto* grid = new QGridLayout(group);
  proxyOn_ = CheckBox("使用代理服务器", "chkProxy", group);
  proxyAddress_ = new QLineEdit(group);
  proxyAddress_->setObjectName(QStringLiteral("edtProxyAddress"));
  proxyPort_ = new QLineEdit(group);
  proxyPort_->setObjectName(QStringLiteral("edtProxyPort"));
  grid->addWidget(proxyOn_, 0, 0, 1, 4);
  grid->addWidget(Label("地址：", group), 1, 0);
  grid->addWidget(proxyAddress_, 1, 1);
  grid->addWidget(Label("端口：", group), 1, 2);
  grid->addWidget(proxyPort_, 1, 3);
  return group;
}

QWidget* SettingsDialog::BuildSystemGroup() {
  auto* group = new QGroupBox(QStringLiteral("系统"), this);
  auto* layout = new QVBoxLayout(group);
  autoStart_ = CheckBox("开机自动运行本软件", "chkAutoStart", group);
  afterSearchOn_ = CheckBox("搜索完成后", "chkAfterSearch", group);
  // As with auto save, only the index (afterSearchActionIndex) is kept, so reordering these items
  // changes what a stored index means.
  afterSearchAction_ =
      ListBox("cbxAfterSearch",
              {QStringLiteral("关机"), QStringLiteral("重启"), QStringLiteral("休眠"),
               QStringLiteral("待机"), QStringLiteral("关闭显示器")},
              group);
  layout->addWidget(autoStart_);
  layout->addWidget(Row(group, {afterSearchOn_, afterSearchAction_}));
  return group;
}

QWidget* SettingsDialog::BuildScheduleGroup() {
  auto* group = new QGroupBox(QStringLiteral("计划任务"), this);
  auto* layout = new QVBoxLayout(group);
  scheduleOn_ = CheckBox("启用计划任务", "chkSchedule", group);
  startTime_ = TimeBox("tmeStart", group);
  endOn_ = CheckBox("停止搜索于", "chkEnd", group);
  endTime_ = TimeBox("tmeEnd", group);
  layout->addWidget(scheduleOn_);
  layout->addWidget(Row(group, {Label("开始时间：", group), startTime_}));
  layout->addWidget(Row(group, {endOn_, endTime_}));
  static constexpr const char* kDays[] = {"星期一", "星期二", "星期三", "星期四",
                                          "星期五", "星期六", "星期天"};
  auto* days = new QGridLayout;
  // Seven boxes named chkDay1 to chkDay7 in kDays order, four per row: i = 5 lands at row 5 / 4 =
  // 1, column 5 % 4 = 1.
  for (std::size_t i = 0; i < weekDays_.size(); ++i) {
    const QByteArray name = "chkDay" + QByteArray::number(static_cast<int>(i) + 1);
    weekDays_[i] = CheckBox(kDays[i], name.constData(), group);
    days->addWidget(weekDays_[i], static_cast<int>(i / 4), static_cast<int>(i % 4));
  }
  layout->addLayout(days);
  layout->addWidget(Label("搜索以下引擎", group));
  engines_ = new QTreeWidget(group);
  engines_->setObjectName(QStringLiteral("lsvTaskEngine"));
  engines_->setRootIsDecorated(false);
  engines_->setHeaderLabels({QStringLiteral("编号"), QStringLiteral("引擎名称")});
  // A narrow id column of 60 pixels; the name column gets the rest.
  engines_->header()->resizeSection(0, 60);
  layout->addWidget(engines_, 1);
  QPushButton* add = NamedButton(QStringLiteral("添加(&A)"), "btnAdd", group);
  QPushButton* remove = NamedButton(QStringLiteral("删除(&D)"), "btnDelete", group);
  QPushButton* clear = NamedButton(QStringLiteral("清空(&C)"), "btnClear", group);
  // The three buttons change only engineIds_ and the list; nothing reaches form_ until Confirm.
  connect(add, &QPushButton::clicked, this, &SettingsDialog::AddEngines);
  connect(remove, &QPushButton::clicked, this, &SettingsDialog::DeleteEngine);
  connect(clear, &QPushButton::clicked, this, &SettingsDialog::ClearEngines);
  layout->addWidget(Row(group, {add, remove, clear}));
  return group;
}

// Every control is set from the form, including ones the user cannot have changed yet, so calling
// Show again fully replaces what the dialog shows.
void SettingsDialog::Show(const app::SettingsForm& form) {
  maxThread_->setValue(form.maxThread);
  maxSearch_->setValue(form.maxSearch);
  timeOut_->setValue(form.searchTimeOut);
  autoSave_->setCurrentIndex(form.autoSaveIndex);
  pageSize_->setValue(form.maxPerPage);
  pauseOn_->setChecked(form.pauseOn);
  pauseRecords_->setValue(form.pauseAfterRecords);
  pauseSeconds_->setValue(form.pauseSeconds);
  hostConnections_->setValue(form.hostConnections);
  hostPause_->setValue(form.hostPauseMs);
  proxyOn_->setChecked(form.proxyOn);
  proxyAddress_->setText(Q(form.proxyAddress));
  proxyPort_->setText(Q(form.proxyPort));
  autoStart_->setChecked(form.autoStart);
  afterSearchOn_->setChecked(form.afterSearchActionOn);
  afterSearchAction_->setCurrentIndex(form.afterSearchActionIndex);
  scheduleOn_->setChecked(form.taskAuto);
  startTime_->setTime(TimeOf(form.taskStartTime));
  endOn_->setChecked(form.taskAutoEnd);
  endTime_->setTime(TimeOf(form.taskEndTime));
  // WeekDaysOf turns the stored taskDays text into seven flags, taken in the same order as the
  // boxes in weekDays_.
  const app::WeekDayChoice days = app::WeekDaysOf(form.taskDays);
  for (std::size_t i = 0; i < weekDays_.size(); ++i) {
    weekDays_[i]->setChecked(days[i]);
  }
  // A working copy: the buttons edit it, and the form's own ids change only when Confirm stores a
  // new form.
  engineIds_ = form.taskEngineIds;
  FillEngines();
}

// Builds a fresh default form and fills it from the controls alone, so any SettingsForm field
// without a control here gets its default value rather than the value that was shown.
app::SettingsForm SettingsDialog::FormOfControls() const {
  app::SettingsForm form;
  form.maxThread = maxThread_->value();
  form.maxSearch = maxSearch_->value();
  form.searchTimeOut = timeOut_->value();
  form.autoSaveIndex = autoSave_->currentIndex();
  form.maxPerPage = pageSize_->value();
  form.pauseOn = pauseOn_->isChecked();
  form.pauseAfterRecords = pauseRecords_->value();
  form.pauseSeconds = pauseSeconds_->value();
  form.hostConnections = hostConnections_->value();
  form.hostPauseMs = hostPause_->value();
  form.proxyOn = proxyOn_->isChecked();
  form.proxyAddress = proxyAddress_->text().toStdString();
  form.proxyPort = proxyPort_->text().toStdString();
  form.autoStart = autoStart_->isChecked();
  form.afterSearchActionOn = afterSearchOn_->isChecked();
  form.afterSearchActionIndex = afterSearchAction_->currentIndex();
  form.taskAuto = scheduleOn_->isChecked();
  form.taskStartTime = TimeOfDayOf(startTime_->time());
  form.taskAutoEnd = endOn_->isChecked();
  form.taskEndTime = TimeOfDayOf(endTime_->time());
  // Value-initialised, so every day starts false before the boxes are read.
  app::WeekDayChoice days{};
  for (std::size_t i = 0; i < weekDays_.size(); ++i) {
    days[i] = weekDays_[i]->isChecked();
  }
  // WeekDaysText turns the seven flags back into the text form that WeekDaysOf reads.
  form.taskDays = app::WeekDaysText(days);
  form.taskEngineIds = engineIds_;
  return form;
}

// The search check comes first: while a search runs, nothing is validated, the dialog closes as
// rejected, and form_ keeps the values it had.
void SettingsDialog::Confirm() {
  if (isSearching_()) {
    MessageBox::Information(this, QString::fromUtf8(app::kSettingsRefusedWhileSearching));
    reject();
    return;
  }
  const app::SettingsForm form = FormOfControls();
  // When the check reports a problem, its message is shown, and its field value is used as an
  // index into the widget array below.
  if (const std::optional<app::SettingsProblem> problem = app::CheckSettingsForm(form)) {
    MessageBox::Warning(this, Q(problem->message));
    // The order must match the SettingsProblem field values: 0 is the thread count, 1 the page
    // size, 2 the proxy address, 3 the proxy port; every field value needs its widget at that
    // position.
    QWidget* fields[] = {maxThread_, pageSize_, proxyAddress_, proxyPort_};
    fields[static_cast<int>(problem->field)]->setFocus();
    // Returns without accepting, so the user can correct the focused field in the still-open
    // dialog.
    return;
  }
  form_ = form;
  accept();
}

// Rebuilds the whole list from engineIds_, with names that ScheduledEngineRows looks up in the
// stores. The numeric id is also kept as item data, so DeleteEngine reads it back without parsing
// the text.
void SettingsDialog::FillEngines() {
  engines_->clear();
  for (const app::ScheduledEngineRow& row : app::ScheduledEngineRows(stores_, engineIds_)) {
    auto* item = new QTreeWidgetItem(engines_, {QString::number(row.id), Q(row.name)});
    item->setData(0, Qt::UserRole, row.id);
  }
}

// A cancelled picker or an empty selection leaves the list as it was. Otherwise the picked ids are
// merged into the working copy by AppendEngineIds and the list is redrawn.
void SettingsDialog::AddEngines() {
  EnginePickerDialog picker(stores_, this);
  if (picker.exec() != QDialog::Accepted || picker.SelectedIds().isEmpty()) {
    return;
  }
  engineIds_ = app::AppendEngineIds(engineIds_, picker.SelectedIds().toStdString());
  FillEngines();
}

// With no current row nothing happens. Otherwise the row's id is taken out of the working copy,
// and the item is deleted directly instead of refilling, so the other rows stay as they are.
void SettingsDialog::DeleteEngine() {
  QTreeWidgetItem* item = engines_->currentItem();
  if (item == nullptr) {
    return;
  }
  engineIds_ = app::RemoveEngineId(engineIds_, item->data(0, Qt::UserRole).toInt());
  delete item;
}

// Clears both the id text and the visible list; the stored form changes only if Confirm accepts.
void SettingsDialog::ClearEngines() {
  engineIds_.clear();
  engines_->clear();
}

}  // namespace qorvane::ui
