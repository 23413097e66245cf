#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qorvane::harvest {

// Decodes a body in chunked transfer coding piece by piece, as it arrives from the peer.
// Lenient about a bare LF for CR LF; anything else malformed ends the body where it broke.
class ChunkedDecoder {
 public:
  // Appends the data bytes found in the input to out.
  void Feed(std::string_view input, std::string& out);
  // True after the last chunk, or once the coding broke; later input is ignored.
  bool Ended() const { return state_ == State::kDone || state_ == State::kBroken; }
  // True after the last chunk only.
  bool Complete() const { return state_ == State::kDone; }

 private:
  enum class State { kSizeLine, kData, kDataEnd, kDone, kBroken };
  void EndSizeLine();

  State state_ = State::kSizeLine;
  std::string sizeLine_;
  std::uint64_t remaining_ = 0;
};

}  // namespace qorvane::harvest
