#pragma once

// The search tip strip: a small borderless window on top of the others that shows how many
// records the running search found and how long it has run. It keeps its place and label
// colour in the settings (tipleft, tipTop, fontcolor) from one showing to the next.

#include <QWidget>

#include "base/ui/SpinnerLabel.h"
#include "store/Stores.h"

class QLabel;
class QMenu;

namespace qorvane::ui {

class TipStripWindow : public QWidget {
  Q_OBJECT

 public:
  explicit TipStripWindow(const store::Stores& stores);

  void SetText(const QString& text);
  // The icon turns while a search runs.
  void SetSearching(bool searching);
  bool Animating() const;
  QColor LabelColour() const;
  void SetLabelColour(const QColor& colour);
  // "字体颜色(&F)...": the colour dialog for the label.
  void ChooseLabelColour();

 signals:
  // A double-click on the label, to bring the main window back.
  void RestoreRequested();
  void Hidden();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const store::Stores& stores_;
  SpinnerLabel* icon_ = nullptr;
  QLabel* label_ = nullptr;
  QMenu* menu_ = nullptr;
  bool searching_ = false;
  QPoint dragOffset_;
};

}  // namespace qorvane::ui
