#pragma once

// The field chooser "自定义导出字段": the captions an export writes, in the order chosen.

#include <QDialog>
#include <QString>

class QListWidget;

namespace qorvane::ui {

class ExportFieldChooser : public QDialog {
  Q_OBJECT

 public:
  // The captions of prefill (joined by ",") start chosen, in their order.
  ExportFieldChooser(const QString& prefill, QWidget* parent);

  // The chosen captions in list order, joined by ",".
  QString FieldList() const;

 private:
  void Choose();
  void Unchoose();
  void ChooseAll();
  void UnchooseAll();
  void MoveChosen(int step);
  void Confirm();

  QListWidget* available_ = nullptr;
  QListWidget* chosen_ = nullptr;
};

}  // namespace qorvane::ui
