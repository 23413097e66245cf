#pragma once

#include <chrono>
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
  int status = 0;          // of the status line; 0 when it names none
  std::string retryAfter;  // the Retry-After value as sent

  bool operator==(const ResponseHead&) const = default;
};

// Reads a response head line by line as it is received; the status is noted, not checked. A head
// that grows past its limit is left incomplete.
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
  void NoteStatus(std::string_view line);
  void NoteField(std::string_view line);

  ResponseHead head_;
  std::size_t total_ = 0;
  bool statusLine_ = true;
};

// The head at the start of the received bytes, cut into lines the way the socket reads them;
// incomplete when the bytes end before the empty line.
ResponseHead ParseResponseHead(std::string_view received);

// The wait a Retry-After value asks for: delay-seconds, or an HTTP date measured from now (a
// date already past asks for none); nullopt for a value that is neither.
std::optional<std::chrono::seconds> RetryAfterWait(std::string_view value,
                                                   std::chrono::system_clock::time_point now);

}  // namespace qorvane::harvest
