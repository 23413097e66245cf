#pragma once

// The batch address list "批量网址" of the engine editor: the list-page addresses of the
// editor's box one per line, to add, paste, generate, remove and edit. It always ends as
// accepted, however it is closed; the editor then takes BoxText() as its new box.

#include <QDialog>
#include <QString>
#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace qorvane::ui {

class BatchAddressDialog : public QDialog {
  Q_OBJECT

 public:
  // box: the editor's list-page address box, addresses joined by "^".
  BatchAddressDialog(const QString& box, QWidget* parent);

  // The items joined by "^", without a trailing "^".
  QString BoxText() const;

  void done(int result) override;

 private:
  std::vector<std::string> Addresses() const;
  void Append(const std::vector<std::string>& addresses);
  void AddTyped();
  void Generate();
  void Paste();
  void RemoveSelected();
  void ClearAll();
  void EditItem(QListWidgetItem* item);

  QLineEdit* address_ = nullptr;
  QListWidget* list_ = nullptr;
};

}  // namespace qorvane::ui
