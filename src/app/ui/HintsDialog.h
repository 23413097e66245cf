#pragma once

// "小提示": one tip of hint.txt after another, starting after the tip shown last time.

#include <QDialog>

#include "app/HintList.h"
#include "store/Stores.h"

class QCheckBox;
class QLabel;

namespace qorvane::ui {

class HintsDialog : public QDialog {
  Q_OBJECT

 public:
  HintsDialog(const store::Stores& stores, const std::string& appDir, QWidget* parent);

  // Stores the tip shown last and the check box, however the window closes.
  void done(int result) override;

 private:
  void ShowTip();

  const store::Stores& stores_;
  app::HintList hints_;
  QLabel* tip_ = nullptr;
  QCheckBox* showAtStart_ = nullptr;
};

}  // namespace qorvane::ui
