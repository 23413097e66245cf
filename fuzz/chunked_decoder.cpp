// Any bytes must decode the same whether they arrive at once or in pieces, and never yield
// more data than came in.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "harvest/fetch/ChunkedDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  // The first byte sets the size of the pieces the rest arrives in.
  const std::size_t pieceSize = data[0] % 16 + 1;
  const std::string_view coded(reinterpret_cast<const char*>(data) + 1, size - 1);

  qorvane::harvest::ChunkedDecoder whole;
  std::string wholeOut;
  whole.Feed(coded, wholeOut);

  qorvane::harvest::ChunkedDecoder pieces;
  std::string piecesOut;
  for (std::size_t at = 0; at < coded.size(); at += pieceSize) {
    pieces.Feed(coded.substr(at, std::min(pieceSize, coded.size() - at)), piecesOut);
  }

  if (wholeOut != piecesOut || whole.Ended() != pieces.Ended() || wholeOut.size() > coded.size()) {
    std::abort();
  }
  return 0;
}
