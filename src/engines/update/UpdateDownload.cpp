/*
 * Downloads update files and pages by two paths. Plain http addresses go through a hand-written
 * HTTP/1.1 GET on a SocketStream. https addresses, and every FetchPage call, go through
 * CurlTransfer. Both paths apply the byte cap, waits and stop flag from DownloadLimits.
 * DownloadFile removes the target before the attempt and again after any failure, ignoring errors
 * of the removal. It writes the file only from a body received in full.
 */
#include "engines/update/UpdateDownload.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "base/Strings.h"
#include "harvest/address/UrlParts.h"
#include "harvest/fetch/ChunkedDecoder.h"
#include "harvest/fetch/CurlTransfer.h"
#include "harvest/fetch/FetchAddress.h"
#include "harvest/fetch/FetchError.h"
#include "harvest/fetch/FetchOptions.h"
#include "harvest/fetch/ResponseHead.h"
#include "harvest/fetch/SocketStream.h"

namespace qorvane::engines {
namespace {

using harvest::SocketStream;

constexpr char kAgent[] = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; .NET CLR 1.0.3705)";
constexpr std::size_t kPiece = 4096;
constexpr long kMaxRedirects = 10;

// For example, "HTTP/1.1 204 No Content" passes, while "HTTP/1.1 301 Moved" and "HTTP/1.1 20"
// fail. Redirects are therefore never followed on this path.
bool IsSuccessStatusLine(std::string_view line) {
  // "HTTP/1.1 200 OK": the code is the second word.
  const std::size_t blank = line.find(' ');
  if (!line.starts_with("HTTP/") || blank == std::string_view::npos) {
    return false;
  }
  const std::string_view code = line.substr(blank + 1, 3);
  return code.size() == 3 && code[0] == '2' &&
         std::ranges::all_of(code, [](char c) { return c >= '0' && c <= '9'; });
}

std::string RequestText(const harvest::UrlSplit& split) {
  // The fragment is cut off before sending, and an empty path becomes "/". The port appears in
  // Host only when it is not 80, as in "example.org:8080".
  std::string path = split.path.substr(0, split.path.find('#'));
  if (path.empty()) {
    path = "/";
  }
  const std::string host =
      split.port == 80 ? split.host : split.host + ":" + std::to_string(split.port);
  return "GET " + path + " HTTP/1.1\r\n" +
         "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\r\n" +
         "User-Agent: " + kAgent + "\r\n" + "Host: " + host + "\r\n" + "Connection: close\r\n\r\n";
}

// Pieces are decoded as they arrive. An empty read before the last chunk fails the download, as
// does a decoded body over maxBytes or a decoder that ends without Complete.
std::optional<std::string> ReadChunkedBody(SocketStream& stream, const DownloadLimits& limits) {
  harvest::ChunkedDecoder decoder;
  std::string body;
  while (!decoder.Ended()) {
    const std::string piece = stream.ReadSome(limits.readWait, kPiece);
    if (piece.empty()) {
      return std::nullopt;
    }
    decoder.Feed(piece, body);
    if (body.size() > limits.maxBytes) {
      return std::nullopt;
    }
  }
  return decoder.Complete() ? std::optional(std::move(body)) : std::nullopt;
}

std::optional<std::string> ReadSizedBody(SocketStream& stream, std::size_t length,
                                         const DownloadLimits& limits) {
  // A Content-Length above the cap is refused before any body is read.
  if (length > limits.maxBytes) {
    return std::nullopt;
  }
  std::string body;
  while (body.size() < length) {
    // Reads never ask for more than the bytes still announced, so nothing past the length is
    // consumed.
    const std::string piece =
        stream.ReadSome(limits.readWait, std::min(kPiece, length - body.size()));
    if (piece.empty()) {
      return std::nullopt;  // closed or silent before the announced length
    }
    body += piece;
  }
  return body;
}

// Without a length the body ends where the server closes the connection; a silence is no end.
std::optional<std::string> ReadBodyToClose(SocketStream& stream, const DownloadLimits& limits) {
  std::string body;
  for (;;) {
    const std::string piece = stream.ReadSome(limits.readWait, kPiece);
    if (piece.empty()) {
      // An empty read is a success only when the peer has closed; a timeout with the connection
      // still open fails.
      return stream.PeerClosed() ? std::optional(std::move(body)) : std::nullopt;
    }
    body += piece;
    if (body.size() > limits.maxBytes) {
      return std::nullopt;
    }
  }
}

std::optional<std::string> SocketGet(const std::string& address, const DownloadLimits& limits) {
  const harvest::UrlSplit split = harvest::SplitUrl(address);
  if (split.host.empty()) {
    return std::nullopt;
  }
  // The stream gets an absolute deadline of now plus wholeWait, together with the stop flag.
  SocketStream stream(SocketStream::Clock::now() + limits.wholeWait, limits.stop);
  if (!stream.Connect(split.host, split.port, limits.connectWait) ||
      !stream.SendAll(RequestText(split))) {
    return std::nullopt;
  }
  const std::string statusLine =
      stream.ReadLine(limits.readWait, harvest::ResponseHeadReader::kMaxLine);
  if (!IsSuccessStatusLine(statusLine)) {
    return std::nullopt;
  }
  harvest::ResponseHeadReader reader;
  reader.AddLine(statusLine);
  // An empty line ends the loop. Whether the head arrived whole is then decided by head.complete
  // alone.
  while (reader.WantsLine()) {
    const std::string line =
        stream.ReadLine(limits.readWait, harvest::ResponseHeadReader::kMaxLine);
    if (line.empty()) {
      break;
    }
    reader.AddLine(line);
  }
  const harvest::ResponseHead& head = reader.Head();
  if (!head.complete) {
    return std::nullopt;
  }
  // Chunked transfer takes precedence over any Content-Length; with neither, the body runs until
  // the connection closes.
  if (head.chunked) {
    return ReadChunkedBody(stream, limits);
  }
  return head.contentLength ? ReadSizedBody(stream, *head.contentLength, limits)
                            : ReadBodyToClose(stream, limits);
}

std::optional<std::string> LibraryGet(const std::string& address, const DownloadLimits& limits,
                                      bool followRedirects) {
  harvest::FetchOptions options;
  // wholeWait is rounded up to whole seconds, with a minimum of 1; for example, 2.5 s gives 3 and
  // 0 ms gives 1.
  options.timeoutSeconds = static_cast<int>(
      std::max<std::int64_t>(1, std::chrono::ceil<std::chrono::seconds>(limits.wholeWait).count()));
  options.pageCap = limits.maxBytes;
  options.stop = limits.stop;
  harvest::CurlTransfer transfer(options, /*systemProxy=*/true);
  transfer.SetAgent(kAgent);
  if (followRedirects) {
    transfer.FollowRedirects(kMaxRedirects);
  }
  std::string body = transfer.Run(address);
  // Only a completed transfer with a 2xx status counts, so a 3xx left unfollowed when
  // followRedirects is false fails here.
  if (!transfer.Completed() || transfer.Status() < 200 || transfer.Status() > 299) {
    return std::nullopt;
  }
  return body;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open or write leaves the stream failed, so the flush result reports the whole write.
  return static_cast<bool>(out.flush());
}

}  // namespace

bool DownloadFile(const std::string& address, const std::string& localFile,
                  const DownloadLimits& limits) {
  std::error_code ignored;
  std::filesystem::remove(localFile, ignored);
  const std::string clean = harvest::DropLineBreaks(address);
  std::optional<std::string> body;
  try {
    if (harvest::IsHttpsAddress(clean)) {
      body = LibraryGet(clean, limits, /*followRedirects=*/false);
    } else if (text::StartsWithIgnoreCase(clean, "http://")) {
      body = SocketGet(clean, limits);
    }
  } catch (const harvest::FetchError&) {
    body.reset();  // no socket or session could be made: the download failed
  }
  if (body && WriteWholeFile(localFile, *body)) {
    return true;
  }
  std::filesystem::remove(localFile, ignored);
  return false;
}

std::optional<std::string> FetchPage(const std::string& address, const DownloadLimits& limits) {
  // FetchableAddress prepares the address as for a UTF-8 site; an address it rejects fails without
  // any request.
  const auto target = harvest::FetchableAddress(address, harvest::SiteEncoding::Utf8);
  if (!target) {
    return std::nullopt;
  }
  try {
    // Unlike DownloadFile, page fetches follow up to kMaxRedirects redirects.
    return LibraryGet(*target, limits, /*followRedirects=*/true);
  } catch (const harvest::FetchError&) {
    return std::nullopt;
  }
}

}  // namespace qorvane::engines
