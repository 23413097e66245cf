#include "store/ui/CategoryDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/Strings.h"
#include "base/ui/DialogButtons.h"
#include "base/ui/MessageBox.h"
#include "base/ui/ReadOnlyField.h"
#include "store/CategoryCommands.h"

namespace qorvane::ui {

CategoryDialog::CategoryDialog(const store::Stores& stores, std::string table, int parentId,
                               const QString& parentCaption, QWidget* parent)
    : QDialog(parent),
      stores_(stores),
      table_(std::move(table)),
      parentId_(parentId),
      editing_(false) {
  const QString caption =
      parentId_ < 0 ? parentCaption
                    : QString::fromStdString(store::ParentCaption(stores_, table_, parentId_));
  Build(caption, QString());
}

CategoryDialog::CategoryDialog(const store::Stores& stores, std::string table, int parentId, int id,
                               QWidget* parent)
    : QDialog(parent),
      stores_(stores),
      table_(std::move(table)),
      parentId_(parentId),
      id_(id),
      editing_(true) {
  Build(QString::fromStdString(store::ParentCaption(stores_, table_, parentId_)),
        QString::fromStdString(store::CategoryName(stores_, table_, id_)));
}

void CategoryDialog::Build(const QString& parentCaption, const QString& name) {
  setObjectName(QStringLiteral("frmSort"));
  setWindowTitle(QStringLiteral("分类"));
  parentEdit_ = new QLineEdit(parentCaption, this);
  parentEdit_->setObjectName(QStringLiteral("edtParent"));
  MakeReadOnlyField(*parentEdit_);
  nameEdit_ = new QLineEdit(name, this);
  nameEdit_->setObjectName(QStringLiteral("edtName"));
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("上级分类："), parentEdit_);
  form->addRow(QStringLiteral("分类名称："), nameEdit_);
  const OkCancelButtons buttons = AddOkCancelButtons(*this, [this] { Confirm(); });
  buttons.ok->setDefault(true);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons.box);
  resize(360, sizeHint().height());
  nameEdit_->setFocus();
}

std::string CategoryDialog::CategoryName() const {
  return std::string(text::TrimControl(nameEdit_->text().toStdString()));
}

void CategoryDialog::Confirm() {
  const std::string name = nameEdit_->text().toStdString();
  if (const auto problem =
          store::CheckCategoryInput(name, parentEdit_->text().toStdString(), parentId_)) {
    MessageBox::Information(this, QString::fromStdString(problem->message));
    QLineEdit* field = problem->focus == store::InputField::Name ? nameEdit_ : parentEdit_;
    field->setFocus();
    return;
  }
  const std::string trimmed = CategoryName();
  if (editing_) {
    store::RenameCategory(stores_, table_, id_, parentId_, trimmed);
  } else {
    id_ = store::CreateCategory(stores_, table_, parentId_, trimmed);
  }
  accept();
}

}  // namespace qorvane::ui
