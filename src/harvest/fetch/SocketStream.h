#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qorvane::harvest {

// One TCP connection of the socket fetch. The socket is non-blocking underneath, so every wait
// ends at the fetch's deadline or soon after the stop flag is raised; reads are buffered.
class SocketStream {
 public:
  using Clock = std::chrono::steady_clock;

  // deadline bounds everything done on the stream; stop may be null.
  SocketStream(std::optional<Clock::time_point> deadline, const std::atomic<bool>* stop);
  SocketStream(const SocketStream&) = delete;
  SocketStream& operator=(const SocketStream&) = delete;
  ~SocketStream();

  // Connects to the first address of the host that accepts; false when the host does not
  // resolve or no address accepts within connectWait. Throws FetchError when no socket can be
  // made.
  bool Connect(const std::string& host, int port, std::chrono::milliseconds connectWait);
  bool SendAll(std::string_view bytes);

  // One line with its line end, or at most maxLength bytes; what is left when the data end.
  // Empty when nothing arrived: end of data, an error, or no byte within wait per receive.
  std::string ReadLine(std::chrono::milliseconds wait, std::size_t maxLength);
  // The bytes already buffered or arriving within wait, at most maxBytes; empty at the end.
  std::string ReadSome(std::chrono::milliseconds wait, std::size_t maxBytes);
  // True once the peer closed the connection in order, as opposed to an error or a silence.
  bool PeerClosed() const { return peerClosed_; }

 private:
  // Receives more bytes into the buffer; false at the end of data, an error, or a time-out.
  bool Fill(std::chrono::milliseconds wait);
  // Waits for the events until the given time, the deadline or the stop flag.
  bool WaitFor(short events, Clock::time_point until) const;
  // True once the deadline has passed or the stop flag is raised.
  bool Ended() const;
  bool TryConnect(const void* address, unsigned length, int family, Clock::time_point until);
  std::string_view Buffered() const;
  std::string Take(std::size_t count);
  void Close();

  std::optional<Clock::time_point> deadline_;
  const std::atomic<bool>* stop_;
  int fd_ = -1;
  std::string buffer_;
  std::size_t start_ = 0;  // first unread byte of buffer_
  bool peerClosed_ = false;
};

}  // namespace qorvane::harvest
