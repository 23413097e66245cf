#include "harvest/fetch/PageText.h"

#include "base/Cp936.h"

namespace qorvane::harvest {

std::string DecodePage(std::string_view bytes, int bm) {
  return bm == 1 ? text::SanitizeUtf8(bytes) : text::Cp936ToUtf8(bytes);
}

}  // namespace qorvane::harvest
