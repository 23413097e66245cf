#pragma once

// Engine files on disk: CP936 text, one engine line per line, lines ended by CR LF.

#include <string>
#include <string_view>
#include <vector>

#include "engines/EngineFileText.h"
#include "store/Engine.h"

namespace qorvane::engines {

inline constexpr const char* kEngineFileFilter = "搜索引擎文件(*.cpt)|*.cpt";
inline constexpr const char* kEngineFileExtension = "*.cpt";

// Shown after exporting one engine; exporting a category shows nothing.
inline constexpr const char* kExportSucceeded = "引擎导出成功!";
inline constexpr const char* kExportFailed = "引擎导出失败!";

// The lines of the file (see DecodeEngineFile); refused as well when the file cannot be read.
EngineFileLines ReadEngineFile(const std::string& path);

// Writes one line per engine, in order. The file appears whole or not at all: on failure
// false is returned and a file already at path is left as it was.
bool WriteEngineFile(const std::string& path, const std::vector<store::Engine>& engines);

// The file name offered when one engine is exported: the engine name with "/" replaced by
// "_". Other characters that would make the name a path or an invalid file name (back
// slashes, control characters, broken UTF-8) become "_" as well, the name is cut to a length
// every file system holds, and "." or ".." become "_" or "__".
std::string ProposedFileName(std::string_view engineName);

}  // namespace qorvane::engines
