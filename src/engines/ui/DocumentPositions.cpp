/*
 * Walks the text one UTF-8 character at a time from the last offset reached, counting UTF-16
 * units.
 */
#include "engines/ui/DocumentPositions.h"

#include "base/Utf8.h"

namespace qorvane::ui {

int DocumentPositions::At(std::size_t offset) {
  if (offset < byte_) {
    byte_ = 0;
    position_ = 0;
  }
  while (byte_ < offset && byte_ < text_.size()) {
    // The CR of a CR LF counts nothing and the LF counts one. For "a\r\nb", offset 3 gives
    // position 2.
    const bool crBeforeLf =
        text_[byte_] == '\r' && byte_ + 1 < text_.size() && text_[byte_ + 1] == '\n';
    const text::DecodedChar decoded = text::DecodeUtf8At(text_, byte_);
    if (!crBeforeLf) {
      position_ += decoded.valid && decoded.code > 0xFFFF ? 2 : 1;
    }
    byte_ += decoded.length;
  }
  return position_;
}

}  // namespace qorvane::ui
