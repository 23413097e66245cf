// The main window's mail commands: one mail to the record the detail panel shows, the mail
// template and the sending account's settings, "群发邮件" over the current listing, and the
// do-not-contact list from the record the detail panel shows.

#include "app/ui/MainWindow.h"
#include "base/ui/MessageBox.h"
#include "harvest/ui/ResultListModel.h"
#include "mail/DoNotContact.h"
#include "mail/MailMerge.h"
#include "mail/MailTexts.h"
#include "mail/PasswordVault.h"
#include "mail/RecordContact.h"
#include "mail/SmtpTransport.h"
#include "mail/ui/MailMergeDialog.h"
#include "mail/ui/MailSettingsDialog.h"
#include "mail/ui/MailTemplateDialog.h"
#include "mail/ui/SendMailDialog.h"
#include "records/RecordFilter.h"
#include "records/ui/RecordBrowser.h"
#include "records/ui/RecordDetailPanel.h"

namespace qorvane::ui {
namespace {

// The password vault and the SMTP transport of one mail command.
struct MailServices {
  // Runs the main window's mail commands. Each command builds its own MailServices, so the
  // password vault and SMTP transport live only as long as that command's dialog. A single mail is
  // filled from the stored template with the name, contact person and e-mail shown in the detail
  // panel. A merge job is built from the record source the browser last listed and named by
  // SourceKey, so that run can be found again. The do-not-contact entry comes from the e-mail cell
  // of the last chosen result row.
  explicit MailServices(const app::AppState& state)
      : vault(state.appDir, mail::SecretServiceUse::IfRunning),
        transport(SystemClock::Instance()),
        setup{state.stores, state.config, vault, transport} {}

  mail::PasswordVault vault;
  mail::SmtpTransport transport;
  // Declared after vault and transport, so both are constructed before setup is given them.
  // Reordering the fields would hand setup members that are not yet built.
  MailSetup setup;
};

// The name a run is found again by: the same as the headless command's options for an
// engine or a folder, so either can resume the other's run.
std::string SourceKey(const records::RecordSource& source) {
  // An engine source with id 42 gives "--engine 42", and a folder gives "--folder" with its id in
  // the same way.
  switch (source.kind) {
    case records::RecordSource::Kind::Engine:
      return "--engine " + std::to_string(source.id);
    case records::RecordSource::Kind::Folder:
      return "--folder " + std::to_string(source.id);
    case records::RecordSource::Kind::Query:
      break;
  }
  // A query key is "query", then " column=text" for each condition, then the date range, then "
  // new" when only new records count. One condition name=steel with newOnly gives "query
  // name=steel new".
  std::string key = "query";
  for (const records::FieldCondition& condition : source.query.fields) {
    key += " " + condition.column + "=" + condition.text;
  }
  if (source.query.loadDates) {
    key += " " + source.query.loadDates->firstDay + ".." + source.query.loadDates->lastDay;
  }
  return source.query.newOnly ? key + " new" : key;
}

}  // namespace

void MainWindow::StartMailMerge() {
  const std::optional<records::RecordSource>& listed = recordBrowser_->Listed();
  // A merge needs a listed source. While a search runs it is refused with the same message.
  if (IsSearching() || !listed) {
    MessageBox::Information(this, QStringLiteral("请先在客户管理中列出要群发的记录。"));
    return;
  }
  mail::MergeJob job;
  job.source = SourceKey(*listed);
  job.recordIds = records::RecordIdsOf(state_.stores.Db(store::StoreId::Company), *listed);
  // An empty listing stops here, before the template, account or services are read.
  if (job.recordIds.empty()) {
    MessageBox::Information(this, QStringLiteral("当前列表没有记录。"));
    return;
  }
  job.mailTemplate = mail::ReadMailTemplate(state_.stores);
  job.kind = mail::ChosenAccountKind(state_.stores);
  // The services are made just before the account, whose lookup needs the vault. They stay in
  // scope until the dialog that uses the transport has closed.
  MailServices services(state_);
  job.account = mail::AccountOfKind(job.kind, state_.stores, state_.config, services.vault);
  job.limits = mail::ReadMergeLimits(state_.stores);
  MailMergeDialog dialog(state_.stores, services.transport, std::move(job), this);
  dialog.exec();
}

void MainWindow::SendMailToShownRecord() {
  // The e-mail is trimmed, so a cell that holds only spaces counts as having no address.
  const mail::RecordContact contact{
      detailPanel_->FieldText(harvest::kColName).toStdString(),
      detailPanel_->FieldText(harvest::kColContact).toStdString(),
      detailPanel_->FieldText(harvest::kColEmail).trimmed().toStdString()};
  if (contact.email.empty()) {
    MessageBox::Information(this, QString::fromUtf8(mail::kNoRecordEmail));
    return;
  }
  // The stored template is filled with this contact before it becomes the draft's subject and
  // body.
  const mail::MailTemplate filled =
      mail::TemplateFor(mail::ReadMailTemplate(state_.stores), contact);
  mail::MailMessage draft;
  draft.recipients = contact.email;
  draft.recipientName = contact.contactPerson;
  draft.subject = filled.subject;
  draft.body = filled.body;
  MailServices services(state_);
  SendMailDialog dialog(
      services.setup, draft, [this] { return NetworkOnline(); }, this);
  dialog.exec();
}

void MainWindow::OpenMailTemplate() {
  MailTemplateDialog dialog(state_.stores, this);
  dialog.exec();
}

void MainWindow::OpenMailSettings() {
  MailServices services(state_);
  MailSettingsDialog dialog(services.setup, this);
  dialog.exec();
}

void MainWindow::AddRecordToDoNotContact() {
  // lastRecordRow_ is -1 after the list is refilled or records move, until a row is chosen again.
  if (lastRecordRow_ < 0) {
    MessageBox::Information(this, QStringLiteral("请先选择一条记录。"));
    return;
  }
  const std::vector<std::string> cells = resultModel_->RowCells(lastRecordRow_);
  // A row too short to have an e-mail column gives an empty address. AddToDoNotContact then
  // refuses it, and the same no-e-mail message is shown.
  const std::string email =
      cells.size() > harvest::kColEmail ? cells[harvest::kColEmail] : std::string();
  if (!mail::AddToDoNotContact(state_.stores, email, SystemClock::Instance())) {
    MessageBox::Information(this, QString::fromUtf8(mail::kNoRecordEmail));
    return;
  }
  // The confirmation shows the entry as DoNotContactEntry gives it, not the raw cell text.
  MessageBox::Information(this, QStringLiteral("已将 %1 加入不联系名单，群发邮件时不再发给它。")
                                    .arg(QString::fromStdString(*mail::DoNotContactEntry(email))));
}

}  // namespace qorvane::ui
