#pragma once

// The query panel: a check box and a text box per record field, the range of load dates and
// the choice of new records only, composed into the conditions of a listing.

#include <QDate>
#include <QWidget>
#include <vector>

#include "records/RecordSource.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;

namespace qorvane::ui {

class QueryPanel : public QWidget {
  Q_OBJECT

 public:
  // The date pickers open on today.
  QueryPanel(QDate today, QWidget* parent);

  // The conditions of the checked boxes.
  records::RecordQuery Query() const;

 signals:
  void QueryRequested();

 private:
  struct FieldBox {
    QCheckBox* check;
    QLineEdit* text;
    const char* column;
  };

  void ClearTexts();

  std::vector<FieldBox> fields_;
  QCheckBox* loadTime_ = nullptr;
  QDateEdit* start_ = nullptr;
  QDateEdit* end_ = nullptr;
  QCheckBox* newOnly_ = nullptr;
};

}  // namespace qorvane::ui
