#pragma once

// The engine editor "引擎管理": one engine's boxes, its field templates and a match test of
// them on any page, with the automatic setting that derives blank templates from the site.
// It saves through the editor's core when confirmed; pages are fetched off the window's
// thread, with a busy cursor and "停止" to give up waiting.

#include <QDialog>
#include <functional>
#include <optional>
#include <string>

#include "base/ui/WaitCursor.h"
#include "engines/authoring/DraftProblem.h"
#include "engines/authoring/EngineDraft.h"
#include "harvest/fetch/FetchOptions.h"
#include "store/Stores.h"

class QPushButton;
class QTabWidget;

namespace qorvane::ui {

class EngineBoxesPage;
class MatchTestPage;
class OffThreadJob;
class TemplateListPage;

// What the editor needs from the program around it.
struct EngineEditorSetup {
  const store::Stores* stores = nullptr;
  std::string engineFieldKey;
  bool debugMode = false;  // shows "复制" and "全清"
  // The program's fetch settings at the time of each fetch.
  std::function<harvest::FetchOptions()> fetchOptions;
  // Opens the help page ("帮助(&H)").
  std::function<void()> openHelp;
  // "网站登录": the cookie text a login to the site (its home address) left, empty when none;
  // nullopt when the program has no browser of its own.
  std::function<std::optional<std::string>(const std::string& site)> logInToSite;
  // Opens an address in the desktop's browser, where the user logs in without ours.
  std::function<void(const std::string& address)> openAddress;
};

class EngineEditorDialog : public QDialog {
  Q_OBJECT

 public:
  // draft: a new engine's (NewEngineDraft) or a stored one's (LoadEngineDraft).
  EngineEditorDialog(EngineEditorSetup setup, engines::EngineDraft draft, QWidget* parent);
  ~EngineEditorDialog() override;

  // After acceptance: the engine saved and the kind it was saved as.
  int EngineId() const { return draft_.engineId; }
  bool KeywordEngine() const { return draft_.keywordEngine; }

  // Stops a fetch still going, however the dialog closes.
  void done(int result) override;

  // Opens the template wizard; what it gives on "确定(&C)" goes into the boxes and rows.
  void RunWizard();

 private:
  QWidget* BuildButtons();
  // The draft with what the boxes and the template list hold now.
  engines::EngineDraft CurrentDraft() const;
  void PageChanged(int index);
  void Confirm();
  void ShowProblem(const engines::DraftProblem& problem);
  void StartMatchTest();
  void StartAutoSetting();
  void JobRunning(bool running);
  void EditAddresses();
  // The site's cookie after a login in the program's browser replaces the cookie box;
  // without that browser the box is opened for the cookie to be pasted.
  void LogInToSite();
  void CopyTemplates();

  EngineEditorSetup setup_;
  engines::EngineDraft draft_;
  QTabWidget* pages_ = nullptr;
  EngineBoxesPage* boxes_ = nullptr;
  TemplateListPage* templates_ = nullptr;
  MatchTestPage* matchTest_ = nullptr;
  QPushButton* auto_ = nullptr;
  QPushButton* stop_ = nullptr;
  OffThreadJob* job_ = nullptr;
  std::optional<WaitCursor> busy_;
};

}  // namespace qorvane::ui
