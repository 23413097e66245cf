// Any line of an engine file must split into at most the format's fields, none of them
// holding an escape byte, those fields must read back unchanged once written again, and they
// must read into an engine record.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/Cp936.h"
#include "engines/EngineFileFormat.h"

namespace {

std::vector<std::string> Padded(std::vector<std::string> fields) {
  fields.resize(qorvane::engines::kEngineLineFieldCount);
  return fields;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qorvane::engines;
  const std::string line =
      qorvane::text::Cp936ToUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::vector<std::string> fields = SplitEngineLine(line);
  if (fields.size() > kEngineLineFieldCount) {
    std::abort();
  }
  for (const std::string& field : fields) {
    if (field.find_first_of("\f\x14\x1e\x1f") != std::string::npos) {
      std::abort();
    }
  }
  if (Padded(SplitEngineLine(JoinEngineLine(fields))) != Padded(fields)) {
    std::abort();
  }
  // Every line reads into a record, numbers included, and that record writes a full line.
  if (EngineLineFields(EngineFromLineFields(fields)).size() != kEngineLineFieldCount) {
    std::abort();
  }
  return 0;
}
