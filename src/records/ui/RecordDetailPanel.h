#pragma once

// The detail panel "客户信息": the record selected in the result list, field by field, read
// only, with the page it came from as a link.

#include <QWidget>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qorvane::ui {

class RecordDetailPanel : public QWidget {
  Q_OBJECT

 public:
  explicit RecordDetailPanel(QWidget* parent);

  // Shows a result-list row: a text per result column.
  void ShowRecord(const std::vector<std::string>& cells);

  // The text a one-line field shows for that result column (name, contact, e-mail, ...).
  QString FieldText(int column) const;
  // "发送邮件": the window that owns the panel starts a mail to the shown record.
  QPushButton* MailButton() const { return mail_; }

 signals:
  void SourceLinkClicked(const QString& address);

 private:
  struct LineField {
    QLineEdit* edit;
    int column;
  };

  std::vector<LineField> lines_;
  QPlainTextEdit* business_ = nullptr;
  QPlainTextEdit* introduction_ = nullptr;
  QLabel* source_ = nullptr;
  QString address_;
  QLabel* engineId_ = nullptr;
  QPushButton* mail_ = nullptr;
};

}  // namespace qorvane::ui
