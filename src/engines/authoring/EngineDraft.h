#pragma once

// What the engine editor edits: the boxes of its page "引擎" as typed, and one field template
// per field caption row. A window fills its boxes from a draft and writes them back before
// checking and saving; the headless commands build drafts from their options.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/Engine.h"
#include "store/Stores.h"

namespace qorvane::engines {

// One row of the field template list.
struct FieldTemplate {
  int id = 0;             // fieldcaption.id
  std::string fieldName;  // the engine column that stores the template, e.g. ComTel
  std::string caption;    // shown as "字段名称"
  std::string keywords;   // label words separated by ",", for the automatic setting
  std::string text;       // the template as edited; the company name in plain text
};

inline constexpr int kNoCategory = -1;

struct EngineDraft {
  bool isNew = true;
  int engineId = 0;             // the engine edited; for a new one, set by saving
  bool keywordOnEntry = false;  // the engine list the editor was opened from
  bool keywordEngine = false;  // the kind chosen: "按关键字搜索" instead of "按分类搜索"
  int regionId = kNoCategory;  // category of a new engine
  int industryId = kNoCategory;

  std::string name;
  int bm = store::kEncodingGbk;  // "网站编码": "简体中文", "UTF-8" or "自动"
  std::string note;
  std::string categoryPage;  // indexurl
  std::string listAddress;   // the list-page address pattern(s), joined by "^"
  std::string listTemplate;
  std::string pageCount;      // the page-count box of a category engine
  std::string pageParameter;  // the page-parameter box of a keyword engine
  std::string startPage;
  bool referer = false;
  std::string cookie;

  std::vector<FieldTemplate> templates;
  bool templatesDerived = false;  // the automatic setting filled templates in this run
};

// The template rows of every field of table cominfo, in id order, with empty templates.
std::vector<FieldTemplate> LoadFieldTemplateRows(const store::Stores& stores);

// A blank draft for a new engine of that kind and category.
EngineDraft NewEngineDraft(const store::Stores& stores, bool keywordEngine, int regionId,
                           int industryId);

// The draft of a stored engine, its kind the one it is stored with; the company-name
// template deciphered, every template as stored otherwise. nullopt when there is no such
// engine.
std::optional<EngineDraft> LoadEngineDraft(const store::Stores& stores, int engineId,
                                           std::string_view engineFieldKey);

// The row that stores the template of that engine column (any letter case); nullptr when
// the list has none.
FieldTemplate* FindTemplateRow(std::vector<FieldTemplate>& rows, std::string_view fieldName);
const FieldTemplate* FindTemplateRow(const std::vector<FieldTemplate>& rows,
                                     std::string_view fieldName);

}  // namespace qorvane::engines
