#pragma once

// Reading an engine file into the engine store as new engines of one category.

#include <string>
#include <string_view>
#include <vector>

#include "engines/EngineCategory.h"
#include "store/Stores.h"

namespace qorvane::engines {

inline constexpr const char* kImportSucceeded = "引擎导入成功!";
inline constexpr const char* kImportFailed = "引擎导入失败!";

struct ImportResult {
  std::string refusal;         // why nothing was imported, for the debug log; empty on success
  std::vector<int> engineIds;  // the new engines, in the order of their lines
  int skippedLines = 0;        // lines without a name or that could not be stored; empty
                               // lines are not counted

  bool Imported() const { return refusal.empty(); }
};

// Stores every line of the file as a new engine of the category (which must be set): the
// next engine id, bz 1 for keyword engines and 0 otherwise, sort 10, zdy true. Each line is
// one statement, so a line that cannot be stored leaves nothing behind and the next line
// follows; a line whose name is empty is skipped. A file that cannot be read, holds no text
// or gives not one engine is refused. Throws StoreError when the engine store cannot even
// begin the import.
ImportResult ImportEngineFile(const store::Stores& stores, const std::string& path,
                              const EngineCategory& category, bool keywordEngines,
                              std::string_view engineFieldKey);

// What the person is told: kImportFailed, or kImportSucceeded with the counts.
std::string ImportMessage(const ImportResult& result);

}  // namespace qorvane::engines
