#pragma once

// The "数据范围" choice both cleaning windows offer: all records, the current engine's, or
// the current category's, with what the main window presets for the last two.

#include <QGroupBox>

#include "records/cleaning/CleaningRange.h"

class QRadioButton;

namespace qorvane::ui {

class CleaningScope : public QGroupBox {
  Q_OBJECT

 public:
  // The engine and category choices are offered only when their preset names something.
  CleaningScope(const QString& title, const records::CleaningRange& presets, bool engineOffered,
                bool categoryOffered, QWidget* parent);

  records::CleaningRange Range() const;

 private:
  records::CleaningRange presets_;
  QRadioButton* all_ = nullptr;
  QRadioButton* engine_ = nullptr;
  QRadioButton* category_ = nullptr;
};

}  // namespace qorvane::ui
