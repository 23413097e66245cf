#pragma once

// Byte offsets into a UTF-8 text turned into positions of the text document showing it:
// UTF-16 units, with a CR LF pair counted as the one block break the document makes of it.

#include <cstddef>
#include <string_view>

namespace qorvane::ui {

class DocumentPositions {
 public:
  explicit DocumentPositions(std::string_view text) : text_(text) {}

  // The position of the byte offset (at most the text's size). Ascending offsets are read
  // on from the last one; a smaller one starts again at the beginning.
  int At(std::size_t offset);

 private:
  std::string_view text_;
  std::size_t byte_ = 0;
  int position_ = 0;
};

}  // namespace qorvane::ui
