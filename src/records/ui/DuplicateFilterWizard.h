#pragma once

// The wizard "过滤重复数据": choose the field and the range, watch the duplicates go, read
// how many went. The removal runs off the window's thread and stops between two groups when
// cancelled.

#include <QDialog>
#include <vector>

#include "records/cleaning/CleaningRange.h"
#include "records/cleaning/DuplicateFilter.h"
#include "store/Stores.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace qorvane::ui {

class CleaningRun;
class CleaningScope;

class DuplicateFilterWizard : public QDialog {
  Q_OBJECT

 public:
  DuplicateFilterWizard(const store::Stores& stores, const records::CleaningRange& presets,
                        QWidget* parent);
  ~DuplicateFilterWizard() override;

  // What the run removed; zero until it ran.
  const records::DuplicateFilterResult& Result() const { return result_; }

  void reject() override;

 private:
  void Next();
  void ShowProgress(const QString& text, qint64 done, qint64 total);
  void RunEnded(const QString& error);

  const store::Stores& stores_;
  std::vector<records::FieldChoice> fields_;
  records::DuplicateFilterResult result_;
  QStackedWidget* pages_ = nullptr;
  QComboBox* field_ = nullptr;
  QCheckBox* normalised_ = nullptr;
  CleaningScope* scope_ = nullptr;
  QLabel* count_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* removed_ = nullptr;
  QPushButton* next_ = nullptr;
  QPushButton* cancel_ = nullptr;
  CleaningRun* run_ = nullptr;
};

}  // namespace qorvane::ui
