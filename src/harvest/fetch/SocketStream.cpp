/*
 * Wraps one non-blocking TCP socket with a read buffer. Connect resolves the host and tries each
 * address in turn. SendAll, ReadLine and ReadSome then work on the connected socket: Fill receives
 * into buffer_, and WaitFor polls in slices of at most 100 ms so the deadline or the stop flag
 * ends any wait. Bytes are handed out from start_ onward, and consumed bytes are discarded only
 * when Fill appends more. Close runs before each connect attempt and in the destructor.
 */
#include "harvest/fetch/SocketStream.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <system_error>

#include "harvest/fetch/FetchError.h"

namespace qorvane::harvest {
namespace {

// Waits are cut into slices this long so a raised stop flag is seen promptly.
constexpr std::chrono::milliseconds kStopSlice{100};
// Each recv reads into a stack buffer of this size.
constexpr std::size_t kReceiveSize = std::size_t{16} * 1024;

struct AddressListDeleter {
  void operator()(addrinfo* list) const { freeaddrinfo(list); }
};

}  // namespace

SocketStream::SocketStream(std::optional<Clock::time_point> deadline, const std::atomic<bool>* stop)
    : deadline_(deadline), stop_(stop) {}

SocketStream::~SocketStream() {
  Close();
}

bool SocketStream::Connect(const std::string& host, int port,
                           std::chrono::milliseconds connectWait) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) {
    return false;
  }
  // The resolved list is freed on every return from here.
  const std::unique_ptr<addrinfo, AddressListDeleter> list(found);
  for (const addrinfo* at = list.get(); at != nullptr; at = at->ai_next) {
    // Each address gets its own connectWait, measured from when its attempt starts. The fetch
    // deadline still caps every wait through WaitFor.
    if (TryConnect(at->ai_addr, at->ai_addrlen, at->ai_family, Clock::now() + connectWait)) {
      return true;
    }
  }
  return false;
}

bool SocketStream::TryConnect(const void* address, unsigned length, int family,
                              Clock::time_point until) {
  // The socket of an earlier failed attempt is released first.
  Close();
  fd_ = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd_ < 0) {
    if (errno == EAFNOSUPPORT || errno == EPROTONOSUPPORT) {
      return false;  // an address family this machine lacks; the next address may do
    }
    // Any other socket failure, such as running out of descriptors, ends the whole fetch rather
    // than moving to the next address.
    throw FetchError(std::system_category().message(errno));
  }
  if (::connect(fd_, static_cast<const sockaddr*>(address), length) == 0) {
    return true;
  }
  // A non-blocking connect normally reports EINPROGRESS. The socket then turns writable when the
  // attempt ends, whether it succeeded or failed.
  if (errno != EINPROGRESS || !WaitFor(POLLOUT, until)) {
    return false;
  }
  int error = 0;
  socklen_t size = sizeof error;
  // SO_ERROR tells the two outcomes apart. A refused connection is writable too, but reports a
  // non-zero error.
  return ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
}

bool SocketStream::SendAll(std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE.
    const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(sent));
    } else if (sent < 0 && errno == EINTR) {
      continue;
    } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // A send waits only for the fetch deadline or the stop flag; it has no per-call wait of its
      // own.
      if (!WaitFor(POLLOUT, deadline_.value_or(Clock::time_point::max()))) {
        return false;
      }
    } else {
      return false;
    }
  }
  return true;
}

std::string SocketStream::ReadLine(std::chrono::milliseconds wait, std::size_t maxLength) {
  std::size_t scanned = 0;
  for (;;) {
    const std::string_view buffered = Buffered();
    // The search resumes past bytes already scanned, so a long line is not rescanned after every
    // receive.
    const std::size_t lineEnd = buffered.find('\n', scanned);
    if (lineEnd != std::string_view::npos || buffered.size() >= maxLength) {
      // A line longer than maxLength comes out in pieces. For example, with maxLength 64 KiB, a
      // 100 KiB line without '\n' yields 64 KiB now and the rest on later calls.
      return Take(std::min(lineEnd == std::string_view::npos ? maxLength : lineEnd + 1, maxLength));
    }
    scanned = buffered.size();
    if (!Fill(wait)) {
      // When no more data comes, whatever is buffered is returned, possibly nothing.
      return Take(Buffered().size());
    }
  }
}

std::string SocketStream::ReadSome(std::chrono::milliseconds wait, std::size_t maxBytes) {
  // Bytes already buffered are returned without receiving or waiting.
  if (Buffered().empty() && !Fill(wait)) {
    return {};
  }
  return Take(std::min(Buffered().size(), maxBytes));
}

bool SocketStream::Fill(std::chrono::milliseconds wait) {
  // Checked before each receive too, since a peer that always has data never makes us wait.
  if (fd_ < 0 || Ended()) {
    return false;
  }
  const Clock::time_point until = Clock::now() + wait;
  char chunk[kReceiveSize];
  for (;;) {
    const ssize_t received = ::recv(fd_, chunk, sizeof chunk, 0);
    if (received > 0) {
      // Consumed bytes are erased only once they make up at least half the buffer. For example,
      // with a buffer of 1000 and start_ at 600, the 600 bytes are erased. This bounds growth
      // without erasing on every read.
      if (start_ > 0 && start_ >= buffer_.size() / 2) {
        buffer_.erase(0, start_);
        start_ = 0;
      }
      buffer_.append(chunk, static_cast<std::size_t>(received));
      return true;
    }
    if (received < 0 && errno == EINTR) {
      continue;
    }
    if (received == 0) {
      // Only an orderly close of the connection (recv returning 0) sets peerClosed_. Errors and
      // time-outs leave it false.
      peerClosed_ = true;
      return false;
    }
    // until is fixed once per Fill, so retries after a wake-up with no data share one wait.
    if ((errno != EAGAIN && errno != EWOULDBLOCK) || !WaitFor(POLLIN, until)) {
      return false;
    }
  }
}

bool SocketStream::WaitFor(short events, Clock::time_point until) const {
  if (deadline_) {
    until = std::min(until, *deadline_);
  }
  for (;;) {
    const Clock::time_point now = Clock::now();
    if (Ended() || now >= until) {
      return false;
    }
    const auto slice = std::min<Clock::duration>(until - now, kStopSlice);
    pollfd watched{fd_, events, 0};
    // The slice is rounded up so a sub-millisecond remainder polls for 1 ms rather than spinning
    // with 0.
    const int ready = ::poll(
        &watched, 1, static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(slice).count()));
    // Error or hang-up events also count as ready. The next send or recv then reports what
    // happened.
    if (ready > 0) {
      return true;
    }
    // A poll time-out (0) or an interrupt loops back to re-check the clock and the stop flag.
    if (ready < 0 && errno != EINTR) {
      return false;
    }
  }
}

bool SocketStream::Ended() const {
  return (stop_ != nullptr && stop_->load(std::memory_order_relaxed)) ||
         (deadline_ && Clock::now() >= *deadline_);
}

std::string_view SocketStream::Buffered() const {
  return std::string_view(buffer_).substr(start_);
}

std::string SocketStream::Take(std::size_t count) {
  std::string taken = buffer_.substr(start_, count);
  start_ += taken.size();
  return taken;
}

void SocketStream::Close() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

}  // namespace qorvane::harvest
