#pragma once

// The template tester "采集模板匹配测试": applies a template to a typed text or to a fetched
// page and shows what it captures, and where. Made once for the whole run, it stays on top
// of other windows and is only hidden when closed, so its texts and choices persist.

#include <QWidget>
#include <functional>
#include <string>

#include "harvest/fetch/FetchOptions.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace qorvane::ui {

class MatchDetailsPanel;
class OffThreadJob;

class TemplateTesterWindow : public QWidget {
  Q_OBJECT

 public:
  // fetchOptions gives the program's fetch settings at the time of each page test.
  TemplateTesterWindow(std::function<harvest::FetchOptions()> fetchOptions, QWidget* parent);
  ~TemplateTesterWindow() override;

  // Shows the window, not modally, in front.
  void ShowTester();

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  void BuildLayout();
  void RunTest();
  void StartFetch(const std::string& templateText);
  void PageArrived(const QString& page);
  void StopFetch();
  void ShowResult(const std::string& text, const std::string& templateText);
  int ChosenEncoding() const;

  std::function<harvest::FetchOptions()> fetchOptions_;
  QRadioButton* characterMode_ = nullptr;
  QRadioButton* pageMode_ = nullptr;
  QLineEdit* address_ = nullptr;
  QRadioButton* libraryFetch_ = nullptr;
  QRadioButton* socketFetch_ = nullptr;
  QCheckBox* utf8_ = nullptr;
  QCheckBox* autoEncoding_ = nullptr;  // each page read by what it says; the UTF-8 box is off
  QPlainTextEdit* source_ = nullptr;
  QPlainTextEdit* template_ = nullptr;
  QPlainTextEdit* result_ = nullptr;
  MatchDetailsPanel* details_ = nullptr;
  QPushButton* test_ = nullptr;
  QPushButton* stop_ = nullptr;
  OffThreadJob* fetcher_ = nullptr;
  bool fetching_ = false;
  std::string fetchTemplate_;  // the template as it was when its page was asked for
};

}  // namespace qorvane::ui
