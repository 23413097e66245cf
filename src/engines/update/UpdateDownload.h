#pragma once

// The update client's downloads. An http address is fetched by a GET written by hand on a
// TCP connection to the port in the address (80 when none); an https address goes through
// the internet library over TLS. Neither follows a redirection.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace qorvane::engines {

struct DownloadLimits {
  std::chrono::milliseconds connectWait{std::chrono::seconds(20)};
  // The longest silence while a head or body is received.
  std::chrono::milliseconds readWait{std::chrono::seconds(60)};
  std::chrono::milliseconds wholeWait{std::chrono::minutes(5)};
  // No file of the update server is near this; a longer answer is refused, not cut.
  std::size_t maxBytes = std::size_t{16} * 1024 * 1024;
  // When set and true, a running download ends as failed.
  const std::atomic<bool>* stop = nullptr;
};

// Replaces localFile with the body of a 2xx answer. The body is as long as its
// Content-Length, or decoded from chunks, or read to the end of the connection when the
// answer gives neither. False, and no file left, for an address that is not http(s), no
// connection, another status, a silence or the whole wait passed, a body over maxBytes, a
// connection closed early or a file that cannot be written.
bool DownloadFile(const std::string& address, const std::string& localFile,
                  const DownloadLimits& limits);

// The page through the internet library, redirections followed as every library fetch does;
// nullopt when no 2xx answer arrived whole within the limits.
std::optional<std::string> FetchPage(const std::string& address, const DownloadLimits& limits);

}  // namespace qorvane::engines
