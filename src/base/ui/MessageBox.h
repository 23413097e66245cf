#pragma once

// Message boxes titled with the product title and owned by the window that raises them.
// Tests answer the next box instead of a person (setNextAnswer) and read what it said.

#include <QString>
#include <optional>

class QWidget;

namespace qorvane::ui {

class MessageBox {
 public:
  enum class Answer { Ok, Yes, No };

  static void Information(QWidget* parent, const QString& text);
  static void Warning(QWidget* parent, const QString& text);
  // True for yes. Enter gives defaultAnswer: No for every question that deletes or clears.
  static bool Question(QWidget* parent, const QString& text, Answer defaultAnswer);

  // Test seam: the next box is not shown and gives this answer.
  static void setNextAnswer(Answer answer);
  // The text of the last box raised, shown or answered by the seam.
  static QString LastText();
  static void ClearLastText();

 private:
  static Answer Show(QWidget* parent, int icon, const QString& text,
                     std::optional<Answer> questionDefault);

  static std::optional<Answer> nextAnswer_;
  static QString lastText_;
};

}  // namespace qorvane::ui
