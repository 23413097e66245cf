/*
 * Implements the loopback test server. One acceptor thread polls the listening socket and starts a
 * thread per accepted connection. Each of those threads reads a request head, logs it, looks up
 * its route and hands the handler a Connection to answer through. The log, the route table and the
 * thread list share one mutex. That mutex and its condition variable wake WaitForRequests when a
 * request is logged, and wake paused handlers when the destructor sets stopping_. Every socket
 * wait is a 20 ms poll, so each loop sees stopping_ soon after it is set; the destructor joins the
 * acceptor first and then every connection thread.
 */
#include "support/HttpServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <stdexcept>

#include "base/Strings.h"

namespace qorvane::test {
namespace {

using namespace std::chrono_literals;

constexpr int kPollMs = 20;
// A head that grows past 64 KiB, or is not complete within 3 s, is given up. The connection then
// closes without any log entry.
constexpr std::size_t kMaxHead = 64 * 1024;
constexpr auto kHeadWait = 3s;
// WaitForRequests waits this long at most, then returns whatever has been logged.
constexpr auto kLogWait = 5s;

// Any other status, such as 403 or 500, is sent with the phrase "Status".
std::string_view ReasonPhrase(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 404:
      return "Not Found";
    default:
      return "Status";
  }
}

// Splits the head, whose closing blank line is already cut off, into lines. The request line sets
// method and target only when it has exactly three space-separated parts; otherwise method stays
// empty and Serve sends no answer. Each later line that contains a colon becomes a header: its
// name is the text before the first colon, and its value is the rest passed through
// text::TrimControl.
HttpServer::Request ParseHead(std::string raw) {
  HttpServer::Request request;
  const std::vector<std::string> lines = text::Split(raw, "\r\n");
  const std::vector<std::string> first = text::Split(lines.front(), " ");
  if (first.size() == 3) {
    request.method = first[0];
    request.target = first[1];
  }
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::size_t colon = lines[i].find(':');
    if (colon != std::string::npos) {
      request.headers.emplace_back(lines[i].substr(0, colon),
                                   std::string(text::TrimControl(lines[i].substr(colon + 1))));
    }
  }
  request.raw = std::move(raw);
  return request;
}

}  // namespace

std::string HttpServer::Request::Path() const {
  // find returns npos when there is no query, and substr then keeps the whole target. For example,
  // "/list?page=2" gives "/list" and "/list" stays "/list".
  return target.substr(0, target.find('?'));
}

std::optional<std::string> HttpServer::Request::Header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (text::EqualsIgnoreCase(key, name)) {
      return value;
    }
  }
  return std::nullopt;
}

std::size_t HttpServer::Request::HeaderCount(std::string_view name) const {
  std::size_t count = 0;
  for (const auto& header : headers) {
    count += text::EqualsIgnoreCase(header.first, name) ? 1 : 0;
  }
  return count;
}

HttpServer::Connection::Connection(int fd, const std::atomic<bool>& stopping, std::mutex& mutex,
                                   std::condition_variable& wake)
    : fd_(fd), stopping_(stopping), mutex_(mutex), wake_(wake) {}

// Sends without blocking in a loop. On EAGAIN or EINTR it polls up to 20 ms for room and retries,
// so a slow reader cannot hold the thread past the server's stop. MSG_NOSIGNAL turns a closed peer
// into an error return instead of a SIGPIPE. The result is true only when every byte went out.
bool HttpServer::Connection::Send(std::string_view bytes) {
  while (!bytes.empty() && !stopping_) {
    const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(sent));
    } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
      pollfd watched{fd_, POLLOUT, 0};
      ::poll(&watched, 1, kPollMs);
    } else {
      return false;
    }
  }
  return bytes.empty();
}

bool HttpServer::Connection::Pause(std::chrono::milliseconds time) {
  std::unique_lock lock(mutex_);
  // wait_for with a predicate returns true when stopping_ became true, so the result is negated.
  // The destructor's notify_all ends the wait early.
  return !wake_.wait_for(lock, time, [this] { return stopping_.load(); });
}

// Reads and discards whatever the peer sends, polling every 20 ms. It returns when recv reports
// that the peer closed (0), or an error other than EAGAIN or EINTR.
void HttpServer::Connection::HoldUntilClosed() {
  char scratch[4096];
  while (!stopping_) {
    pollfd watched{fd_, POLLIN, 0};
    if (::poll(&watched, 1, kPollMs) > 0) {
      const ssize_t received = ::recv(fd_, scratch, sizeof scratch, MSG_DONTWAIT);
      if (received == 0 || (received < 0 && errno != EAGAIN && errno != EINTR)) {
        return;
      }
    }
  }
}

HttpServer::HttpServer() {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (listenFd_ < 0 ||
      ::bind(listenFd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listenFd_, 64) != 0 ||
      ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (listenFd_ >= 0) {
      ::close(listenFd_);
    }
    throw std::runtime_error("cannot start the test HTTP server");
  }
  port_ = ntohs(address.sin_port);
  acceptor_ = std::thread([this] { AcceptLoop(); });
}

HttpServer::~HttpServer() {
  {
    std::lock_guard lock(mutex_);
    // stopping_ is set under the mutex so that a handler between its predicate check and its wait
    // in Pause cannot miss the notification.
    stopping_ = true;
  }
  changed_.notify_all();
  acceptor_.join();
  // The acceptor is gone, so nothing adds to the list any more.
  for (auto& connection : connections_) {
    // Each join waits for that thread's current handler to return, so handlers must end once Send
    // or Pause report the stop.
    connection.join();
  }
  ::close(listenFd_);
}

std::string HttpServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

// Wraps a Responder as a Streamer. The connection stays open for another request unless the
// response head (the text before the first blank line) has a "Connection: close" line. Response
// adds that line, so the connection closes; KeepAliveResponse does not, so it stays open.
void HttpServer::Route(const std::string& path, Responder responder) {
  RouteStream(path,
              [responder = std::move(responder)](const Request& request, Connection& connection) {
                const std::string response = responder(request);
                const std::string head = response.substr(0, response.find("\r\n\r\n"));
                if (head.find("\r\nConnection: close") == std::string::npos) {
                  connection.KeepOpen();
                }
                connection.Send(response);
              });
}

// A later route for the same path replaces the earlier one. The lock is needed because connection
// threads read routes_ while the test adds routes.
void HttpServer::RouteStream(const std::string& path, Streamer streamer) {
  std::lock_guard lock(mutex_);
  routes_[path] = std::move(streamer);
}

std::vector<HttpServer::Request> HttpServer::Requests() const {
  std::lock_guard lock(mutex_);
  // Returns a copy taken under the lock, so the caller's list does not change as later requests
  // are logged.
  return log_;
}

std::vector<HttpServer::Request> HttpServer::WaitForRequests(std::size_t count) const {
  std::unique_lock lock(mutex_);
  // Returns after 5 s even when fewer than count requests arrived, so the caller must check the
  // size.
  changed_.wait_for(lock, kLogWait, [&] { return log_.size() >= count; });
  return log_;
}

HttpServer::Request HttpServer::LastRequest(std::string_view path) const {
  std::lock_guard lock(mutex_);
  for (auto at = log_.rbegin(); at != log_.rend(); ++at) {
    if (at->Path() == path) {
      return *at;
    }
  }
  // ADD_FAILURE marks the test as failed but lets it continue; the caller gets an empty Request.
  ADD_FAILURE() << "no request for " << path;
  return {};
}

// "Connection: close" comes before extraHeaders. For example, Response(404, "not found") gives
// "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found".
std::string HttpServer::Response(int status, std::string_view body, std::string_view extraHeaders) {
  return KeepAliveResponse(status, body, "Connection: close\r\n" + std::string(extraHeaders));
}

std::string HttpServer::KeepAliveResponse(int status, std::string_view body,
                                          std::string_view extraHeaders) {
  return "HTTP/1.1 " + std::to_string(status) + " " + std::string(ReasonPhrase(status)) +
         "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + std::string(extraHeaders) +
         "\r\n" + std::string(body);
}

std::string HttpServer::Redirect(std::string_view location) {
  return Response(302, "moved", "Location: " + std::string(location) + "\r\n");
}

// Polls every 20 ms so the loop sees stopping_. Each accepted socket gets its own thread and a
// number counted from 1, both assigned under the mutex.
void HttpServer::AcceptLoop() {
  while (!stopping_) {
    pollfd watched{listenFd_, POLLIN, 0};
    if (::poll(&watched, 1, kPollMs) <= 0) {
      continue;
    }
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) {
      std::lock_guard lock(mutex_);
      const int number = ++connectionsAccepted_;
      connections_.emplace_back([this, fd, number] { Serve(fd, number); });
    }
  }
}

// Handles the requests on one socket in turn. Each request is logged and its route copied under
// the lock, and then the handler runs without the lock, so a slow handler does not block other
// connections. The loop continues only if the handler called KeepOpen. An unreadable head, a
// non-HTTP opening or a response without KeepOpen closes the socket.
void HttpServer::Serve(int fd, int connectionNumber) {
  bool keepOpen = true;
  while (keepOpen) {
    std::optional<Request> request = ReadRequest(fd);
    if (!request) {
      break;
    }
    request->connection = connectionNumber;
    Streamer streamer;
    {
      std::lock_guard lock(mutex_);
      log_.push_back(*request);
      const auto route = routes_.find(request->Path());
      if (route != routes_.end()) {
        streamer = route->second;
      }
    }
    // Wakes WaitForRequests now that the log has grown.
    changed_.notify_all();
    // A fresh Connection is made for each request, so a KeepOpen from one response does not carry
    // over to the next.
    Connection connection(fd, stopping_, mutex_, changed_);
    if (request->method.empty()) {
      // Not HTTP: nothing to answer.
    } else if (streamer) {
      streamer(*request, connection);
    } else {
      connection.Send(Response(404, "not found"));
    }
    keepOpen = connection.KeptOpen();
  }
  ::close(fd);
}

// Reads until the blank line that ends the head, giving up when the server stops, after 3 s or at
// 64 KiB. Only the head is kept: any bytes after the blank line in the same chunk are not passed
// on.
std::optional<HttpServer::Request> HttpServer::ReadRequest(int fd) {
  std::string raw;
  const auto giveUp = std::chrono::steady_clock::now() + kHeadWait;
  char chunk[4096];
  while (!stopping_ && std::chrono::steady_clock::now() < giveUp && raw.size() < kMaxHead) {
    pollfd watched{fd, POLLIN, 0};
    if (::poll(&watched, 1, kPollMs) <= 0) {
      continue;
    }
    const ssize_t received = ::recv(fd, chunk, sizeof chunk, MSG_DONTWAIT);
    if (received <= 0) {
      if (received < 0 && (errno == EAGAIN || errno == EINTR)) {
        continue;
      }
      break;
    }
    raw.append(chunk, static_cast<std::size_t>(received));
    // Only the first byte is checked: an HTTP method starts with a letter. Anything else is
    // returned at once with an empty method and the bytes as they came.
    if (std::isalpha(static_cast<unsigned char>(raw[0])) == 0) {
      Request opening;  // e.g. a TLS greeting: logged as it came
      opening.raw = std::move(raw);
      return opening;
    }
    const std::size_t headEnd = raw.find("\r\n\r\n");
    if (headEnd != std::string::npos) {
      // The head passed on excludes the final CR LF CR LF, so the last header line does not end
      // with an empty line after Split.
      return ParseHead(raw.substr(0, headEnd));
    }
  }
  return std::nullopt;
}

}  // namespace qorvane::test
