#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qorvane::harvest {

// What the socket fetch needs from the head of an HTTP response.
struct ResponseHead {
  bool complete = false;  // the empty line after the head arrived
  bool chunked = false;
  std::optional<std::size_t> contentLength;
  std::string contentType;

  bool operator==(const ResponseHead&) const = default;
};

// Reads a response head line by line as it is received; the status line is skipped and no
// status is checked. A head that grows past its limit is left incomplete.
class ResponseHeadReader {
 public:
  // No line of the head is read longer than this; a longer one arrives in pieces.
  static constexpr std::size_t kMaxLine = std::size_t{64} * 1024;

  // True while the head needs another line.
  bool WantsLine() const { return !head_.complete && total_ <= kMaxHead; }
  // Takes one line with its line end, as received.
  void AddLine(std::string_view line);
  const ResponseHead& Head() const { return head_; }

 private:
  static constexpr std::size_t kMaxHead = std::size_t{1024} * 1024;
  void NoteField(std::string_view line);

  ResponseHead head_;
  std::size_t total_ = 0;
  bool statusLine_ = true;
};

// The head at the start of the received bytes, cut into lines the way the socket reads them;
// incomplete when the bytes end before the empty line.
ResponseHead ParseResponseHead(std::string_view received);

}  // namespace qorvane::harvest
