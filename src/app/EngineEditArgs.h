#pragma once

// The options of the headless engine editor:
//   new-engine --category <id> [--kind region|industry] [--keyword-engine] <boxes>
//   edit-engine <id> <boxes>
// where the boxes are --name, --list-url, --list-template, --field NAME=TEXT (repeatable),
// --note, --category-page, --cookie, --encoding gbk|utf8|auto, --referer |
// --no-referer, --page-count, --start-page and --page-param.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/EngineOptions.h"
#include "engines/authoring/EngineDraft.h"

namespace qorvane::app {

// The editor boxes given on the command line; boxes not given keep the draft's text.
struct EngineBoxOptions {
  std::vector<std::pair<std::string engines::EngineDraft::*, std::string>> texts;
  std::optional<int> bm;
  std::optional<bool> referer;
  std::vector<std::pair<std::string, std::string>> fields;  // field name, template
};

struct EngineEditArgs : EngineOptions {
  std::string command;
  std::optional<int> editedId;  // edit-engine
  bool keywordEngine = false;
  EngineBoxOptions boxes;
};

bool IsEngineEditCommand(std::string_view command);

// The options as given, or nullopt with error set.
std::optional<EngineEditArgs> ParseEngineEditArgs(const std::vector<std::string>& args,
                                                  std::string& error);

// Puts the boxes into the draft; an error text for a field the draft has no template row
// for, with the draft unchanged.
std::string ApplyEngineBoxes(const EngineBoxOptions& boxes, engines::EngineDraft& draft);

}  // namespace qorvane::app
