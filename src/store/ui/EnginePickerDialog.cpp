/*
 * Lists the picker rows, loaded once from the stores, each with an unchecked box. On OK, Confirm
 * collects the ids of the checked rows, joins them with store::JoinIdList and accepts. An empty
 * choice keeps the dialog open.
 */
#include "store/ui/EnginePickerDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/ui/DialogButtons.h"
#include "base/ui/MessageBox.h"

namespace qorvane::ui {

EnginePickerDialog::EnginePickerDialog(const store::Stores& stores, QWidget* parent)
    : QDialog(parent), rows_(store::LoadEnginePicker(stores)) {
  setObjectName(QStringLiteral("frmTaskList"));
  setWindowTitle(QStringLiteral("任务列表"));
  list_ = new QTreeWidget(this);
  list_->setObjectName(QStringLiteral("lsvTask"));
  list_->setRootIsDecorated(false);
  list_->setHeaderLabels({QStringLiteral("序号"), QStringLiteral("引擎名称"),
                          QStringLiteral("信息数量"), QStringLiteral("页面数量")});
  list_->header()->resizeSection(1, 220);
  // Items are added in the order of rows_ and the list is never sorted, so top-level item i stands
  // for rows_[i]. Confirm relies on this.
  for (const store::PickerRow& row : rows_) {
    auto* item = new QTreeWidgetItem(
        list_, {QString::fromStdString(row.caption), QString::fromStdString(row.name),
                QString::number(row.resultcount), QString::number(row.pagecount)});
    item->setCheckState(0, Qt::Unchecked);
  }
  QDialogButtonBox* buttons = AddOkCancelButtons(*this, [this] { Confirm(); }).box;
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("请在下列表中将您要选择的引擎勾选"), this));
  layout->addWidget(list_);
  layout->addWidget(buttons);
  resize(480, 420);
}

void EnginePickerDialog::Confirm() {
  std::vector<int> ids;
  for (int i = 0; i < list_->topLevelItemCount(); ++i) {
    if (list_->topLevelItem(i)->checkState(0) == Qt::Checked) {
      ids.push_back(rows_[static_cast<std::size_t>(i)].id);
    }
  }
  // With nothing checked, the dialog stays open so the user can check an engine or cancel, and
  // selectedIds_ stays empty.
  if (ids.empty()) {
    MessageBox::Information(this, QStringLiteral("您未选中任何引擎"));
    return;
  }
  selectedIds_ = QString::fromStdString(store::JoinIdList(ids));
  accept();
}

}  // namespace qorvane::ui
