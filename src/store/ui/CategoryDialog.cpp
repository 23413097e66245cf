/*
 * Shows a parent field and a name field. On confirmation it validates them and creates or renames
 * a category row in the given table. The two constructors differ only in how they fill the fields,
 * and Confirm picks create or rename from editing_.
 */
#include "store/ui/CategoryDialog.h"

#include <QLineEdit>

#include "base/Strings.h"
#include "base/ui/MessageBox.h"
#include "base/ui/ParentNameLayout.h"
#include "store/CategoryCommands.h"

namespace qorvane::ui {

CategoryDialog::CategoryDialog(const store::Stores& stores, std::string table, int parentId,
                               const QString& parentCaption, QWidget* parent)
    : QDialog(parent),
      stores_(stores),
      table_(std::move(table)),
      parentId_(parentId),
      editing_(false) {
  // A negative parentId marks one of the tree's special roots, which has no row, so the caller's
  // caption is shown instead of a lookup.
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
  const ParentNameFields fields =
      BuildParentNameLayout(*this, QString(), parentCaption, name, [this] { Confirm(); });
  parentEdit_ = fields.parent;
  nameEdit_ = fields.name;
}

std::string CategoryDialog::CategoryName() const {
  return std::string(text::TrimControl(nameEdit_->text().toStdString()));
}

void CategoryDialog::Confirm() {
  const std::string name = nameEdit_->text().toStdString();
  // The untrimmed text is checked. On a problem the message is shown, focus moves to the field at
  // fault and the dialog stays open.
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
    // The new id is kept so that CategoryId reports it after accept.
    id_ = store::CreateCategory(stores_, table_, parentId_, trimmed);
  }
  accept();
}

}  // namespace qorvane::ui
