#include "base/ui/MessageBox.h"

#include <QMessageBox>

#include "base/Cp936.h"
#include "base/ProductTitle.h"

namespace qorvane::ui {
namespace {

// Text and title of a box are each limited to this many bytes.
constexpr std::size_t kBoxTextBytes = 1023;

QString Limited(const QString& text) {
  const std::string utf8 = text.toStdString();
  return QString::fromStdString(text::CutToCp936Bytes(utf8, kBoxTextBytes));
}

}  // namespace

std::optional<MessageBox::Answer> MessageBox::nextAnswer_;
QString MessageBox::lastText_;

MessageBox::Answer MessageBox::Show(QWidget* parent, int icon, const QString& text, bool question) {
  lastText_ = Limited(text);
  if (nextAnswer_) {
    const Answer answer = *nextAnswer_;
    nextAnswer_.reset();
    return answer;
  }
  QMessageBox box(static_cast<QMessageBox::Icon>(icon), Limited(kProductTitle), lastText_,
                  question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
  const int button = box.exec();
  if (!question) {
    return Answer::Ok;
  }
  return button == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

void MessageBox::Information(QWidget* parent, const QString& text) {
  Show(parent, QMessageBox::Information, text, false);
}

void MessageBox::Warning(QWidget* parent, const QString& text) {
  Show(parent, QMessageBox::Warning, text, false);
}

bool MessageBox::Question(QWidget* parent, const QString& text) {
  return Show(parent, QMessageBox::Question, text, true) == Answer::Yes;
}

void MessageBox::setNextAnswer(Answer answer) {
  nextAnswer_ = answer;
}

QString MessageBox::LastText() {
  return lastText_;
}

void MessageBox::ClearLastText() {
  lastText_.clear();
}

}  // namespace qorvane::ui
