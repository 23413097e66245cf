#pragma once

// The dialog "格式化记录": telephone and fax numbers into one layout, e-mail and web
// addresses in lower case, the contact normalisers, over a range of the stored records.
// The run goes off the window's thread with its counter and progress bar growing the
// dialog; a cancel stops it between two batches of records.

#include <QDialog>

#include "records/cleaning/CleaningRange.h"
#include "records/cleaning/RecordFormatter.h"
#include "store/Stores.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace qorvane::ui {

class CleaningRun;
class CleaningScope;

class FormatRecordsDialog : public QDialog {
  Q_OBJECT

 public:
  FormatRecordsDialog(const store::Stores& stores, const records::CleaningRange& presets,
                      QWidget* parent);
  ~FormatRecordsDialog() override;

  const records::FormatResult& Result() const { return result_; }

  void reject() override;

 private:
  void Confirm();
  records::FormatOptions ChosenOptions() const;
  void ShowProgress(const QString& text, qint64 done, qint64 total);
  void RunEnded(const QString& error);
  void EndRun();

  const store::Stores& stores_;
  records::FormatResult result_;
  QComboBox* telLayout_ = nullptr;
  QComboBox* faxLayout_ = nullptr;
  QCheckBox* lowerEmail_ = nullptr;
  QCheckBox* lowerUrl_ = nullptr;
  QCheckBox* normalise_ = nullptr;
  CleaningScope* scope_ = nullptr;
  QWidget* progressRow_ = nullptr;
  QLabel* counter_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QPushButton* ok_ = nullptr;
  CleaningRun* run_ = nullptr;
  bool running_ = false;
};

}  // namespace qorvane::ui
