/*
 * Shows product-titled message boxes with text and title cut to a byte limit. Static test state
 * replaces boxes with queued answers and records their texts. Information, Warning, Plain and
 * Question all go through Show, which picks the buttons from whether a default answer is given.
 */
#include "base/ui/MessageBox.h"

#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include "base/Cp936.h"
#include "base/ProductTitle.h"

namespace qorvane::ui {
namespace {

// Text and title of a box are each limited to this many bytes.
constexpr std::size_t kBoxTextBytes = 1023;
// The title bar's icon and buttons beside the title, on common desktops.
constexpr int kTitleBarControlsWidth = 160;

// Converted to UTF-8 and cut by text::CutToCp936Bytes to kBoxTextBytes before going back to a
// QString.
QString Limited(const QString& text) {
  const std::string utf8 = text.toStdString();
  return QString::fromStdString(text::CutToCp936Bytes(utf8, kBoxTextBytes));
}

}  // namespace

std::deque<MessageBox::Answer> MessageBox::nextAnswers_;
QString MessageBox::lastText_;
QStringList MessageBox::answeredTexts_;

MessageBox::Answer MessageBox::Show(QWidget* parent, int icon, const QString& text,
                                    std::optional<Answer> questionDefault) {
  const bool question = questionDefault.has_value();
  // Recorded before the seam check, so LastText reports both shown and seam-answered boxes.
  lastText_ = Limited(text);
  // Any box, including an information box, takes one queued answer; a question answered Ok returns
  // false.
  if (!nextAnswers_.empty()) {
    const Answer answer = nextAnswers_.front();
    nextAnswers_.pop_front();
    answeredTexts_.append(lastText_);
    return answer;
  }
  // Questions get Yes and No, every other box only Ok.
  QMessageBox box(static_cast<QMessageBox::Icon>(icon), Limited(kProductTitle), lastText_,
                  question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
  // A short text makes a narrow box, and the desktop cuts its title: keep room for all of it.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    const int titleWidth = box.fontMetrics().horizontalAdvance(box.windowTitle());
    // The spacer fills a new bottom row across all columns and is wide enough for the title text
    // plus 160 pixels of title-bar controls.
    grid->addItem(new QSpacerItem(titleWidth + kTitleBarControlsWidth, 0), grid->rowCount(), 0, 1,
                  grid->columnCount());
  }
  if (question) {
    box.setDefaultButton(*questionDefault == Answer::No ? QMessageBox::No : QMessageBox::Yes);
    // Escape or closing the box counts as No, whatever the default.
    box.setEscapeButton(QMessageBox::No);
  }
  const int button = box.exec();
  // A box without a question always reports Ok, whichever way it was closed.
  if (!question) {
    return Answer::Ok;
  }
  return button == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

void MessageBox::Information(QWidget* parent, const QString& text) {
  Show(parent, QMessageBox::Information, text, std::nullopt);
}

void MessageBox::Warning(QWidget* parent, const QString& text) {
  Show(parent, QMessageBox::Warning, text, std::nullopt);
}

void MessageBox::Plain(QWidget* parent, const QString& text) {
  Show(parent, QMessageBox::NoIcon, text, std::nullopt);
}

bool MessageBox::Question(QWidget* parent, const QString& text, Answer defaultAnswer) {
  return Show(parent, QMessageBox::Question, text, defaultAnswer) == Answer::Yes;
}

void MessageBox::setNextAnswer(Answer answer) {
  // Replaces any answers still queued rather than adding to them.
  nextAnswers_ = {answer};
}

void MessageBox::setNextAnswers(std::deque<Answer> answers) {
  nextAnswers_ = std::move(answers);
}

QString MessageBox::LastText() {
  return lastText_;
}

QStringList MessageBox::AnsweredTexts() {
  return answeredTexts_;
}

// Clears both the last text and the list of answered texts.
void MessageBox::ClearLastText() {
  lastText_.clear();
  answeredTexts_.clear();
}

}  // namespace qorvane::ui
