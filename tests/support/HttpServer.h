#pragma once

// A small HTTP server on the loopback interface for tests: it listens on a free port, serves
// each connection on its own thread, and answers from a table of routes whose handlers see
// the raw request. Every request is logged, so tests can check what a client sent.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace qorvane::test {

class HttpServer {
 public:
  struct Request {
    std::string method;  // empty when the opening bytes were no HTTP request (e.g. TLS)
    std::string target;  // as sent: a path with query, or an absolute address via a proxy
    std::vector<std::pair<std::string, std::string>> headers;
    std::string raw;     // the head as received
    int connection = 0;  // the connections are numbered from 1 as the server accepts them

    // The path of the target without its query.
    std::string Path() const;
    // The value of the first header of that name (any letter case).
    std::optional<std::string> Header(std::string_view name) const;
    std::size_t HeaderCount(std::string_view name) const;
  };

  // The open connection handed to a streaming handler.
  class Connection {
   public:
    Connection(int fd, const std::atomic<bool>& stopping, std::mutex& mutex,
               std::condition_variable& wake);
    // False once the peer has gone or the server stops.
    bool Send(std::string_view bytes);
    // Waits; false when the server stopped meanwhile.
    bool Pause(std::chrono::milliseconds time);
    // Waits until the peer closes the connection or the server stops.
    void HoldUntilClosed();
    // After this response the connection takes the next request.
    void KeepOpen() { keepOpen_ = true; }
    bool KeptOpen() const { return keepOpen_; }

   private:
    int fd_;
    const std::atomic<bool>& stopping_;
    std::mutex& mutex_;
    std::condition_variable& wake_;
    bool keepOpen_ = false;
  };

  // The whole raw response for the request.
  using Responder = std::function<std::string(const Request&)>;
  // Writes the response itself, as slowly or endlessly as it likes.
  using Streamer = std::function<void(const Request&, Connection&)>;

  HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;
  ~HttpServer();

  int Port() const { return port_; }
  // "http://127.0.0.1:<port>" followed by the path.
  std::string Url(std::string_view path) const;

  // Routes match the target without its query; an unknown target gets a 404 page. A
  // connection stays open for the next request after a response without "Connection: close"
  // (see KeepAliveResponse); otherwise it is closed after one response. A handler
  // may still run after its client has gone, until the server is destroyed: it should hold
  // copies of what it uses rather than references to a test's locals.
  void Route(const std::string& path, Responder responder);
  void RouteStream(const std::string& path, Streamer streamer);

  std::vector<Request> Requests() const;
  // The requests logged so far, after waiting up to a few seconds for at least count of them.
  std::vector<Request> WaitForRequests(std::size_t count) const;
  // The last request for that path; fails the test when there is none.
  Request LastRequest(std::string_view path) const;

  // A complete response with a Content-Length and "Connection: close"; extraHeaders are whole
  // lines, each ended by CR LF.
  static std::string Response(int status, std::string_view body,
                              std::string_view extraHeaders = {});
  // The same without "Connection: close": the client may send its next request on the same
  // connection.
  static std::string KeepAliveResponse(int status, std::string_view body,
                                       std::string_view extraHeaders = {});
  // A redirection to the location.
  static std::string Redirect(std::string_view location);

 private:
  void AcceptLoop();
  void Serve(int fd, int connectionNumber);
  std::optional<Request> ReadRequest(int fd);

  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::map<std::string, Streamer> routes_;
  std::vector<Request> log_;
  std::vector<std::thread> connections_;
  int connectionsAccepted_ = 0;
  std::thread acceptor_;
};

}  // namespace qorvane::test
