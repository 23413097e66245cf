#pragma once

// Message boxes titled with the product title and owned by the window that raises them.
// Tests answer the next boxes instead of a person (setNextAnswer, setNextAnswers) and read
// what they said.

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>

class QWidget;

namespace qorvane::ui {

class MessageBox {
 public:
  enum class Answer { Ok, Yes, No };

  static void Information(QWidget* parent, const QString& text);
  static void Warning(QWidget* parent, const QString& text);
  // A box without an icon.
  static void Plain(QWidget* parent, const QString& text);
  // True for yes. Enter gives defaultAnswer: No for every question that deletes or clears.
  static bool Question(QWidget* parent, const QString& text, Answer defaultAnswer);

  // Test seam: the next box is not shown and gives this answer.
  static void setNextAnswer(Answer answer);
  // Test seam: the next boxes, one for each answer in order, are not shown.
  static void setNextAnswers(std::deque<Answer> answers);
  // The text of the last box raised, shown or answered by the seam.
  static QString LastText();
  // The texts of the boxes the seam answered since ClearLastText, in order.
  static QStringList AnsweredTexts();
  static void ClearLastText();

 private:
  static Answer Show(QWidget* parent, int icon, const QString& text,
                     std::optional<Answer> questionDefault);

  static std::deque<Answer> nextAnswers_;
  static QString lastText_;
  static QStringList answeredTexts_;
};

}  // namespace qorvane::ui
