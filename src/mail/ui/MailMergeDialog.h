#pragma once

// The window "群发邮件": the mail merge over the records of the current listing, with its
// results shown as they come. The run stays on the window's thread (it owns the stores);
// each send goes to a worker thread and the pauses wait in an event loop, so the window
// stays responsive and "停止" ends the run before its next mail.

#include <QDialog>

#include "base/Clock.h"
#include "mail/MailMerge.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace qorvane::ui {

class MailMergeDialog : public QDialog {
  Q_OBJECT

 public:
  // transport sends each mail; it must be safe to call from another thread.
  MailMergeDialog(const store::Stores& stores, mail::MailTransport& transport, mail::MergeJob job,
                  QWidget* parent);

  bool Running() const { return running_; }

 protected:
  void reject() override;

 private:
  class WindowWaiter;

  void Start();
  void AddResultRow(const mail::MergeResult& result);

  const store::Stores& stores_;
  mail::MailTransport& transport_;
  mail::MergeJob job_;
  bool running_ = false;
  bool stopWanted_ = false;
  QLabel* status_ = nullptr;
  QTableWidget* results_ = nullptr;
  QPushButton* start_ = nullptr;
  QPushButton* stop_ = nullptr;
  QPushButton* close_ = nullptr;
};

}  // namespace qorvane::ui
