/*
 * Parses new-engine and edit-engine arguments into EngineEditArgs. The shared engine options go
 * through TakeEngineOption and the editor boxes through TakeBoxOption; CheckArgs then rejects
 * combinations a command does not take. ApplyEngineBoxes later copies the collected boxes into a
 * loaded or new draft.
 */
#include "app/EngineEditArgs.h"

#include <limits>
#include <map>

#include "base/Strings.h"
#include "store/Engine.h"

namespace qorvane::app {
namespace {

constexpr std::string_view kNewEngine = "new-engine";
constexpr std::string_view kEditEngine = "edit-engine";

using engines::EngineDraft;
using TextBox = std::string EngineDraft::*;

// The values of --encoding, each for its "网站编码".
const std::map<std::string_view, store::EngineEncoding>& EncodingValues() {
  static const std::map<std::string_view, store::EngineEncoding> values{
      {"gbk", store::kEncodingGbk}, {"utf8", store::kEncodingUtf8}, {"auto", store::kEncodingAuto}};
  return values;
}

const std::map<std::string_view, TextBox>& TextBoxOptions() {
  // Each text option maps to the EngineDraft member it sets, so one branch handles all of them
  // through a pointer to member.
  static const std::map<std::string_view, TextBox> options{
      {"--name", &EngineDraft::name},
      {"--list-url", &EngineDraft::listAddress},
      {"--list-template", &EngineDraft::listTemplate},
      {"--note", &EngineDraft::note},
      {"--category-page", &EngineDraft::categoryPage},
      {"--cookie", &EngineDraft::cookie},
      {"--page-count", &EngineDraft::pageCount},
      {"--start-page", &EngineDraft::startPage},
      {"--page-param", &EngineDraft::pageParameter},
  };
  return options;
}

// Reads args[i] when it is a box option, moving i past its value. True when it was one,
// with error set when its value is missing or wrong.
bool TakeBoxOption(const std::vector<std::string>& args, std::size_t& i, EngineBoxOptions& boxes,
                   std::string& error) {
  const std::string& arg = args[i];
  // Both spellings set the same optional; the last one given wins.
  if (arg == "--referer" || arg == "--no-referer") {
    boxes.referer = arg == "--referer";
    return true;
  }
  const auto text = TextBoxOptions().find(arg);
  // Not a box option: returning false lets the caller report the argument as unexpected.
  if (text == TextBoxOptions().end() && arg != "--field" && arg != "--encoding") {
    return false;
  }
  if (i + 1 >= args.size()) {
    error = arg + " needs a value";
    return true;
  }
  const std::string& value = args[++i];
  if (text != TextBoxOptions().end()) {
    // Texts are kept in order, so a box given twice ends with its last value when applied.
    boxes.texts.emplace_back(text->second, value);
  } else if (arg == "--encoding") {
    const auto encoding = EncodingValues().find(value);
    if (encoding == EncodingValues().end()) {
      error = "--encoding is gbk, utf8 or auto";
    } else {
      boxes.bm = encoding->second;
    }
  } else if (const std::size_t equals = value.find('=');
             equals == 0 || equals == std::string::npos) {
    // The split is at the first '=': "x=a=b" gives field x and template "a=b", while "=a" or a
    // bare "x" is refused.
    error = "--field needs NAME=TEMPLATE";
  } else {
    boxes.fields.emplace_back(value.substr(0, equals), value.substr(equals + 1));
  }
  return true;
}

std::string CheckArgs(const EngineEditArgs& parsed) {
  // The shared --engine and --keyword-engines are accepted by the parser but refused here for both
  // commands.
  if (parsed.engineId || parsed.keywordEngines) {
    return "takes no --engine or --keyword-engines";
  }
  if (parsed.command == kNewEngine) {
    return parsed.categoryId ? "" : "new-engine needs --category <id>";
  }
  // edit-engine refuses every option that would set the category, the kind or the keyword kind.
  if (parsed.categoryId || parsed.kindGiven || parsed.keywordEngine) {
    return "edit-engine keeps the engine's category and kind";
  }
  return {};
}

}  // namespace

bool IsEngineEditCommand(std::string_view command) {
  return command == kNewEngine || command == kEditEngine;
}

std::optional<EngineEditArgs> ParseEngineEditArgs(const std::vector<std::string>& args,
                                                  std::string& error) {
  EngineEditArgs parsed;
  // args must hold at least the command name.
  parsed.command = args[0];
  std::size_t i = 1;
  // The edited id must come directly after the command and be a positive int; "edit-engine --name
  // x" fails here.
  if (parsed.command == kEditEngine) {
    const auto id = i < args.size() ? text::ParseInteger(args[i]) : std::nullopt;
    if (!id || *id <= 0 || *id > std::numeric_limits<int>::max()) {
      error = "edit-engine needs the engine id first";
      return std::nullopt;
    }
    parsed.editedId = static_cast<int>(*id);
    ++i;
  }
  for (; i < args.size() && error.empty(); ++i) {
    // --keyword-engine is matched before the shared options are tried.
    if (args[i] == "--keyword-engine") {
      parsed.keywordEngine = true;
    } else if (!TakeEngineOption(args, i, parsed, error) &&
               !TakeBoxOption(args, i, parsed.boxes, error)) {
      error = "unexpected argument " + args[i];
    }
  }
  if (error.empty()) {
    error = CheckArgs(parsed);
  }
  return error.empty() ? std::optional(parsed) : std::nullopt;
}

std::string ApplyEngineBoxes(const EngineBoxOptions& boxes, EngineDraft& draft) {
  // Changes go to a copy that replaces the draft only at the end, so an unknown field name leaves
  // the draft untouched even after earlier fields matched.
  EngineDraft changed = draft;
  for (const auto& [field, fieldTemplate] : boxes.fields) {
    engines::FieldTemplate* row = engines::FindTemplateRow(changed.templates, field);
    if (row == nullptr) {
      return "no field template is named " + field;
    }
    row->text = fieldTemplate;
  }
  for (const auto& [box, text] : boxes.texts) {
    changed.*box = text;
  }
  changed.bm = boxes.bm.value_or(changed.bm);
  changed.referer = boxes.referer.value_or(changed.referer);
  draft = std::move(changed);
  return {};
}

}  // namespace qorvane::app
