#pragma once

// The lines of an engine file's bytes. Exporters write CP936; a file saved as UTF-8 by an
// editor is recognised and read as such, and bytes that are no text at all are refused.
// Control bytes are no sign of binary data: the line escapes put some into every file.

#include <string>
#include <string_view>
#include <vector>

namespace qorvane::engines {

struct EngineFileLines {
  std::vector<std::string> lines;  // UTF-8, in order, without their line ends
  std::string refusal;             // why the file gives no lines, for the debug log

  bool Read() const { return refusal.empty(); }
};

// A line ends at a line feed (with or without a carriage return before it); a carriage
// return elsewhere belongs to the line.
EngineFileLines DecodeEngineFile(std::string_view bytes);

}  // namespace qorvane::engines
