/*
 * Fetches one page with a hand-written HTTP/1.1 GET on a SocketStream, or through CurlTransfer for
 * https. SocketFetchPage first checks the address. It then builds the Host field and the request
 * target, which is in absolute form when a proxy is set. Next it connects, sends the request and
 * reads the head line by line with ResponseHeadReader. Finally it reads the body by chunks, by
 * Content-Length or until close, never past the page cap. A failure yields a FetchedPage with
 * libcurl-style error text, left without an error when the stop flag is raised. SocketGetPage
 * keeps only the body.
 */
#include "harvest/fetch/SocketFetch.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>

#include "harvest/address/UrlParts.h"
#include "harvest/fetch/ChunkedDecoder.h"
#include "harvest/fetch/CurlTransfer.h"
#include "harvest/fetch/FetchAddress.h"
#include "harvest/fetch/ResponseHead.h"
#include "harvest/fetch/SocketStream.h"

namespace qorvane::harvest {
namespace {

using namespace std::chrono_literals;

constexpr char kAgent[] = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; .NET CLR 1.0.3705)";
constexpr char kFixedCookie[] =
    "WT_FPC=id=7c1f93be05da4e62f18b3a9c0d57e14b;lv=1203958372615;ss=1203958372615;";
constexpr auto kReceiveWait = 8000ms;
constexpr auto kHeadLineWait = 5000ms;
constexpr std::size_t kBodyPiece = std::size_t{64} * 1024;
constexpr int kDefaultProxyPort = 1080;

// The engine's captured cookie stands for the site's own cookies; without it the fixed line
// goes out as it always has.
std::string CookieText(const FetchOptions& options) {
  // Line breaks are dropped so the cookie value cannot end the Cookie line and start further
  // header lines.
  std::string cookie = DropLineBreaks(options.cookie);
  return cookie.empty() ? std::string(kFixedCookie) : cookie;
}

FetchedPage FetchOverTls(const std::string& address, const std::string& referer,
                         const FetchOptions& options) {
  CurlTransfer transfer(options, /*systemProxy=*/false);
  transfer.SetAgent(kAgent);
  transfer.AddHeader("Accept: */*");
  // In libcurl, "Referer;" sends the header with an empty value, matching the empty Referer line
  // of the socket request.
  transfer.AddHeader(referer.empty() ? "Referer;" : "Referer: " + referer);
  transfer.AddHeader("Cookie: " + CookieText(options));
  return transfer.Fetch(address);
}

std::string RequestText(const std::string& target, const std::string& hostField,
                        const std::string& referer, const FetchOptions& options) {
  std::string request = "GET " + target + " HTTP/1.1\r\n";
  request += "Accept: */*\r\n";
  request += "User-Agent: " + std::string(kAgent) + "\r\n";
  request += "Referer: " + referer + "\r\n";
  request += "Cookie: " + CookieText(options) + "\r\n";
  request += "Host: " + hostField + "\r\n";
  // Connection: close makes the peer mark the end of a body with neither a length nor chunks by
  // closing the connection, which ReadBody relies on.
  request += "Connection: close\r\n\r\n";
  return request;
}

ResponseHead ReadHead(SocketStream& stream) {
  ResponseHeadReader reader;
  while (reader.WantsLine()) {
    const std::string line = stream.ReadLine(kHeadLineWait, ResponseHeadReader::kMaxLine);
    // An empty result means nothing arrived within the line wait, or the connection ended. A real
    // blank line is "\r\n", so it never stops the loop here. When the loop stops this way, the
    // head stays incomplete.
    if (line.empty()) {
      break;
    }
    reader.AddLine(line);
  }
  return reader.Head();
}

// The body as far as it arrived; `whole` tells whether it ended where its head said (or, with
// neither a length nor chunks, when the peer closed) or at the page cap.
std::string ReadBody(SocketStream& stream, const ResponseHead& head, std::size_t cap, bool& whole) {
  std::string body;
  if (head.chunked) {
    ChunkedDecoder decoder;
    // The loop stops at the decoder's last chunk, at the cap, or when a read brings nothing. One
    // piece can carry the body past the cap, hence the resize below. Reaching the cap counts as
    // whole.
    while (!decoder.Ended() && body.size() < cap) {
      const std::string piece = stream.ReadSome(kReceiveWait, kBodyPiece);
      if (piece.empty()) {
        break;
      }
      decoder.Feed(piece, body);
    }
    whole = decoder.Ended() || body.size() >= cap;
    if (body.size() > cap) {
      body.resize(cap);
    }
    return body;
  }
  // Content-Length is bounded by the cap. For example, a length of 200000 with a cap of 100000
  // reads 100000 bytes and counts as whole.
  const std::size_t limit = head.contentLength ? std::min(*head.contentLength, cap) : cap;
  while (body.size() < limit) {
    const std::string piece = stream.ReadSome(kReceiveWait, limit - body.size());
    if (piece.empty()) {
      break;
    }
    body += piece;
  }
  // Without a length, the body is whole only when the peer closed in order, not when a receive
  // simply timed out.
  whole = body.size() >= limit || (!head.contentLength && stream.PeerClosed());
  return body;
}

bool Stopped(const FetchOptions& options) {
  return options.stop != nullptr && options.stop->load();
}

// A failed fetch: the words libcurl uses for the same failures, so both methods read alike.
FetchedPage Failed(const FetchOptions& options, const char* error) {
  FetchedPage page;
  // A fetch ended by the stop flag carries no error text, so it is not reported as a failure.
  if (!Stopped(options)) {
    page.error = error;
  }
  return page;
}

}  // namespace

std::string SocketGetPage(const std::string& address, bool refererFlag,
                          const FetchOptions& options) {
  return SocketFetchPage(address, refererFlag, options).body;
}

FetchedPage SocketFetchPage(const std::string& address, bool refererFlag,
                            const FetchOptions& options) {
  const auto target = FetchableAddress(address, options.siteEncoding);
  // An address that FetchableAddress refuses yields an empty page with no error.
  if (!target) {
    return {};
  }
  const std::string referer = refererFlag ? UrlDirectory(*target) : std::string();
  if (IsHttpsAddress(*target)) {
    return FetchOverTls(*target, referer, options);
  }
  const UrlSplit split = SplitUrl(*target);
  if (split.host.empty()) {
    return {};
  }
  // The port is written only when it is not 80. For example, port 8080 gives "host:8080".
  const std::string hostField =
      split.port == 80 ? split.host : split.host + ":" + std::to_string(split.port);
  // A fragment names a place inside the page and is never sent.
  std::string path = split.path.substr(0, split.path.find('#'));
  if (path.empty()) {
    path = "/";
  }
  std::string connectHost = split.host;
  int connectPort = split.port;
  std::string requestTarget = path;
  if (!options.proxyHost.empty()) {
    connectHost = SplitUrl(DropLineBreaks(options.proxyHost)).host;
    connectPort = options.proxyPort > 0 ? options.proxyPort : kDefaultProxyPort;
    requestTarget = "http://" + hostField + path;
  }

  std::optional<SocketStream::Clock::time_point> deadline;
  // A time-out of zero or less sets no deadline. Each receive is still bounded by its own wait.
  if (options.timeoutSeconds > 0) {
    deadline = SocketStream::Clock::now() + std::chrono::seconds(options.timeoutSeconds);
  }
  SocketStream stream(deadline, options.stop);
  if (!stream.Connect(connectHost, connectPort, kReceiveWait)) {
    return Failed(options, "Couldn't connect to server");
  }
  if (!stream.SendAll(RequestText(requestTarget, hostField, referer, options))) {
    return Failed(options, "Failure when sending data to the peer");
  }
  ResponseHead head = ReadHead(stream);
  // Only an incomplete head fails here. The status is passed on unchecked, so an error page is
  // returned as a body.
  if (!head.complete) {
    return Failed(options, "Failure when receiving data from the peer");
  }
  bool whole = false;
  FetchedPage page;
  page.body = ReadBody(stream, head, options.pageCap, whole);
  page.contentType = std::move(head.contentType);
  page.status = head.status;
  // A partial body is still returned, marked with the error text.
  if (!whole && !Stopped(options)) {
    page.error = "Transferred a partial file";
  }
  if (!head.retryAfter.empty()) {
    // A value that is neither seconds nor an HTTP date leaves retryAfter as nullopt.
    page.retryAfter = RetryAfterWait(head.retryAfter, std::chrono::system_clock::now());
  }
  return page;
}

}  // namespace qorvane::harvest
