#pragma once

// The dialog "邮件模板": the subject and body of the one mail template, in which
// COMPANY_NAME and LINKNAME stand for the record's company name and contact person.

#include <QDialog>

#include "store/Stores.h"

class QLineEdit;
class QPlainTextEdit;

namespace qorvane::ui {

class MailTemplateDialog : public QDialog {
  Q_OBJECT

 public:
  MailTemplateDialog(const store::Stores& stores, QWidget* parent);

 private:
  // Saves and closes; when saving fails the person is told and the texts stay.
  void Save();

  const store::Stores& stores_;
  QLineEdit* subject_ = nullptr;
  QPlainTextEdit* body_ = nullptr;
};

}  // namespace qorvane::ui
