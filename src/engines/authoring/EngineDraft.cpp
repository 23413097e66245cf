/*
 * Builds the editor's drafts: a blank one for a new engine, or one filled from a stored engine
 * row. Each draft carries one template row per cominfo field caption. Loading reads the caption
 * rows first, then fills each row's text from the engine column of the same name, deciphering
 * enciphered columns with the key. FindTemplateRow looks a row up by column name.
 */
#include "engines/authoring/EngineDraft.h"

#include "base/Strings.h"
#include "store/Cipher.h"
#include "store/Engine.h"
#include "store/EngineSchema.h"

namespace qorvane::engines {

std::vector<FieldTemplate> LoadFieldTemplateRows(const store::Stores& stores) {
  std::vector<FieldTemplate> rows;
  for (store::Query query =
           stores.OpenMainQuery("select * from fieldcaption where tablename='cominfo' order by id");
       !query.Eof(); query.Next()) {
    // The text starts empty; only LoadEngineDraft fills it in.
    rows.push_back({.id = static_cast<int>(query.Int("id")),
                    .fieldName = query.Text("fieldname"),
                    .caption = query.Text("fieldcaption"),
                    .keywords = query.Text("keyword"),
                    .text = {}});
  }
  return rows;
}

EngineDraft NewEngineDraft(const store::Stores& stores, bool keywordEngine, int regionId,
                           int industryId) {
  EngineDraft draft;
  // Both kind flags start equal. keywordOnEntry keeps the list the editor came from, while
  // keywordEngine follows the kind chosen later, and validation treats the two differently.
  draft.keywordOnEntry = keywordEngine;
  draft.keywordEngine = keywordEngine;
  draft.regionId = regionId;
  draft.industryId = industryId;
  draft.templates = LoadFieldTemplateRows(stores);
  return draft;
}

std::optional<EngineDraft> LoadEngineDraft(const store::Stores& stores, int engineId,
                                           std::string_view engineFieldKey) {
  const store::Query row = stores.OpenMainQuery("select * from engine where id=?", {engineId});
  if (row.Eof()) {
    return std::nullopt;
  }
  EngineDraft draft;
  draft.isNew = false;
  draft.engineId = engineId;
  // bz 1 marks a keyword engine; any other value is read as a category engine.
  draft.keywordOnEntry = row.Int("bz") == 1;
  draft.keywordEngine = draft.keywordOnEntry;
  draft.name = row.Text("name");
  draft.bm = store::KnownEncoding(row.Int("bm"));
  draft.note = row.Text("note");
  draft.categoryPage = row.Text("indexurl");
  draft.listAddress = row.Text("tableurl");
  draft.listTemplate = row.Text("tabletemplate");
  // Stored integer columns become box text, so a stored 0 shows as "0" rather than an empty box.
  draft.pageCount = std::to_string(row.Int("pagecount"));
  draft.pageParameter = row.Text("pagecs");
  draft.startPage = std::to_string(row.Int("wcpage"));
  draft.referer = row.Bool("refererbz");
  draft.cookie = row.Text("cookie");
  draft.templates = LoadFieldTemplateRows(stores);
  for (FieldTemplate& field : draft.templates) {
    const store::EngineSchemaColumn* column = store::FindEngineColumn(field.fieldName);
    // A caption row with no matching engine column, or whose column holds no template, keeps empty
    // text.
    if (column == nullptr || !column->IsTemplate()) {
      continue;
    }
    field.text = row.Text(column->name);
    if (column->storage == store::ColumnStorage::Enciphered) {
      field.text = store::DecipherField(field.text, engineFieldKey);
    }
  }
  return draft;
}

const FieldTemplate* FindTemplateRow(const std::vector<FieldTemplate>& rows,
                                     std::string_view fieldName) {
  for (const FieldTemplate& row : rows) {
    // Matched regardless of letter case; the first match in id order wins.
    if (text::EqualsIgnoreCase(row.fieldName, fieldName)) {
      return &row;
    }
  }
  return nullptr;
}

FieldTemplate* FindTemplateRow(std::vector<FieldTemplate>& rows, std::string_view fieldName) {
  // Both overloads share one search loop through the const version.
  const auto& readOnly = rows;
  // The row found belongs to rows, which the caller may change.
  return const_cast<FieldTemplate*>(FindTemplateRow(readOnly, fieldName));
}

}  // namespace qorvane::engines
