/*
 * Edits the one mail template. The constructor loads subject and body with ReadMailTemplate, and
 * OK saves them with SaveMailTemplate. The dialog closes only when the save succeeds. The note
 * under the body only tells the user about the COMPANY_NAME and LINKNAME words.
 */
#include "mail/ui/MailTemplateDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <exception>

#include "base/ui/DialogButtons.h"
#include "base/ui/MessageBox.h"
#include "mail/MailTemplate.h"

namespace qorvane::ui {

MailTemplateDialog::MailTemplateDialog(const store::Stores& stores, QWidget* parent)
    : QDialog(parent), stores_(stores) {
  setWindowTitle(QStringLiteral("邮件模板"));
  setObjectName(QStringLiteral("MailTemplateDialog"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("邮件主题："), this));
  subject_ = new QLineEdit(this);
  subject_->setObjectName(QStringLiteral("edtTitle"));
  layout->addWidget(subject_);
  layout->addWidget(new QLabel(QStringLiteral("邮件内容："), this));
  body_ = new QPlainTextEdit(this);
  body_->setObjectName(QStringLiteral("mmoNote"));
  // With no wrapping and both scroll bars always shown, lines stay as typed, so the line breaks
  // the user sees are the ones saved.
  body_->setLineWrapMode(QPlainTextEdit::NoWrap);
  body_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  body_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  layout->addWidget(body_, 1);
  auto* note = new QLabel(QStringLiteral("提示：\n您可以在这里插入常用变量。\n"
                                         "COMPANY_NAME代表公司名称，LINKNAME代表联系人。"),
                          this);
  note->setObjectName(QStringLiteral("lblNote"));
  layout->addWidget(note);
  // OK runs Save, which decides whether the dialog closes.
  layout->addWidget(AddOkCancelButtons(*this, [this] { Save(); }).box);

  const mail::MailTemplate kept = mail::ReadMailTemplate(stores_);
  subject_->setText(QString::fromStdString(kept.subject));
  body_->setPlainText(QString::fromStdString(kept.body));
  resize(520, 400);
}

// Subject and body are saved as typed, without trimming. On failure a warning is shown and the
// dialog stays open with the edits kept.
void MailTemplateDialog::Save() {
  try {
    mail::SaveMailTemplate(stores_,
                           {subject_->text().toStdString(), body_->toPlainText().toStdString()});
  } catch (const std::exception& e) {
    MessageBox::Warning(this, QStringLiteral("邮件模板保存失败：") + QString::fromUtf8(e.what()));
    return;
  }
  accept();
}

}  // namespace qorvane::ui
