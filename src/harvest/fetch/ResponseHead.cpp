/*
 * Turns the head of an HTTP response into a ResponseHead, one line at a time. ResponseHeadReader
 * reads the first line it gets as the status line and every later line as a header field. A bare
 * line end marks the head complete. ParseResponseHead cuts bytes already received into lines no
 * longer than kMaxLine and feeds them to the reader while it still wants lines. RetryAfterWait
 * turns a Retry-After value taken from the head into a wait.
 */
#include "harvest/fetch/ResponseHead.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>

#include "base/Strings.h"

namespace qorvane::harvest {

void ResponseHeadReader::AddLine(std::string_view line) {
  // A bare line end completes the head before anything else is noted. So a head whose first line
  // is empty ends at once, with status 0.
  if (line == "\r\n" || line == "\n") {
    head_.complete = true;
    return;
  }
  if (statusLine_) {
    NoteStatus(line);
  } else {
    NoteField(line);
  }
  // Cleared after any line, so a malformed first line is not tried again as a status: the next
  // line is read as a field. Each line's bytes, line end included, add to total_. Once the total
  // passes kMaxHead, WantsLine turns false and the head stays incomplete.
  statusLine_ = false;
  total_ += line.size();
}

void ResponseHeadReader::NoteStatus(std::string_view line) {
  // "HTTP/1.1 503 Service Unavailable"
  const std::size_t space = line.find(' ');
  if (!line.starts_with("HTTP/") || space == std::string_view::npos) {
    return;
  }
  // The status is the word after the first space. For example, "HTTP/1.1 503 Service Unavailable"
  // leaves "503 Service Unavailable", which is cut at the next space to 503. A line without
  // "HTTP/", or with no number in 100..999, leaves status at 0.
  const std::string_view rest = line.substr(space + 1);
  // The number is cut at a space or a line end, so a line with no reason phrase, such as "HTTP/1.0
  // 200\r\n", still yields 200.
  const auto status = text::ParseInteger(rest.substr(0, rest.find_first_of(" \r\n")));
  if (status && *status >= 100 && *status <= 999) {
    head_.status = static_cast<int>(*status);
  }
}

void ResponseHeadReader::NoteField(std::string_view line) {
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) {
    return;
  }
  // Trimming drops the line's CR and LF from the value. Names match without regard to case. Only
  // four fields are kept, and a repeated field overwrites the earlier one.
  const std::string_view name = text::TrimControl(line.substr(0, colon));
  const std::string value(text::TrimControl(line.substr(colon + 1)));
  if (text::EqualsIgnoreCase(name, "Transfer-Encoding")) {
    // "gzip, chunked" counts as chunked once it is lower-cased.
    head_.chunked = text::ToLowerAscii(value).find("chunked") != std::string::npos;
  } else if (text::EqualsIgnoreCase(name, "Content-Type")) {
    head_.contentType = value;
  } else if (text::EqualsIgnoreCase(name, "Retry-After")) {
    head_.retryAfter = value;
  } else if (text::EqualsIgnoreCase(name, "Content-Length")) {
    const auto length = text::ParseInteger(value);
    // A negative or unparsable Content-Length leaves the earlier value, or none.
    if (length && *length >= 0) {
      head_.contentLength = static_cast<std::size_t>(*length);
    }
  }
}

ResponseHead ParseResponseHead(std::string_view received) {
  ResponseHeadReader reader;
  while (reader.WantsLine() && !received.empty()) {
    const std::size_t lineEnd = received.find('\n');
    // Each line runs up to and including its '\n'. A longer line is fed in kMaxLine pieces, as the
    // socket reader delivers it, so both paths produce the same head.
    const std::size_t length =
        std::min(lineEnd == std::string_view::npos ? received.size() : lineEnd + 1,
                 ResponseHeadReader::kMaxLine);
    reader.AddLine(received.substr(0, length));
    received.remove_prefix(length);
  }
  return reader.Head();
}

std::optional<std::chrono::seconds> RetryAfterWait(std::string_view value,
                                                   std::chrono::system_clock::time_point now) {
  const std::string trimmed(text::TrimControl(value));
  if (const auto seconds = text::ParseInteger(trimmed)) {
    // A negative number is refused outright and is not tried as a date.
    return *seconds >= 0 ? std::optional(std::chrono::seconds(*seconds)) : std::nullopt;
  }
  // "Wed, 21 Oct 2026 07:28:00 GMT", read without the locale, whose month names may differ.
  static constexpr std::string_view kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
  std::tm date{};
  char month[4] = {};
  char zone[4] = {};
  // The day name is skipped. Exactly seven fields must be read, and the zone must be the literal
  // GMT.
  if (std::sscanf(trimmed.c_str(), "%*3s, %2d %3s %4d %2d:%2d:%2d %3s", &date.tm_mday, month,
                  &date.tm_year, &date.tm_hour, &date.tm_min, &date.tm_sec, zone) != 7 ||
      std::string_view(zone) != "GMT") {
    return std::nullopt;
  }
  const std::size_t monthAt = kMonths.find(month);
  // The month must be three characters found at a multiple of 3. For example, "Oct" is at 27,
  // giving 27/3 = 9, the zero-based month. A short read such as "Ja", or a match straddling two
  // names, is refused.
  if (std::string_view(month).size() != 3 || monthAt == std::string_view::npos ||
      monthAt % 3 != 0) {
    return std::nullopt;
  }
  date.tm_mon = static_cast<int>(monthAt / 3);
  // tm_year counts from 1900, so 2026 becomes 126.
  date.tm_year -= 1900;
  // In whole seconds: a date centuries away does not fit the clock's finer ticks.
  const std::time_t at = timegm(&date);
  const std::time_t from = std::chrono::system_clock::to_time_t(now);
  return std::chrono::seconds(at > from ? at - from : 0);
}

}  // namespace qorvane::harvest
