#include "harvest/fetch/ResponseHead.h"

#include <algorithm>
#include <string>

#include "base/Strings.h"

namespace qorvane::harvest {

void ResponseHeadReader::AddLine(std::string_view line) {
  if (line == "\r\n" || line == "\n") {
    head_.complete = true;
    return;
  }
  if (!statusLine_) {
    NoteField(line);
  }
  statusLine_ = false;
  total_ += line.size();
}

void ResponseHeadReader::NoteField(std::string_view line) {
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) {
    return;
  }
  const std::string_view name = text::TrimControl(line.substr(0, colon));
  const std::string value(text::TrimControl(line.substr(colon + 1)));
  if (text::EqualsIgnoreCase(name, "Transfer-Encoding")) {
    head_.chunked = text::ToLowerAscii(value).find("chunked") != std::string::npos;
  } else if (text::EqualsIgnoreCase(name, "Content-Type")) {
    head_.contentType = value;
  } else if (text::EqualsIgnoreCase(name, "Content-Length")) {
    const auto length = text::ParseInteger(value);
    if (length && *length >= 0) {
      head_.contentLength = static_cast<std::size_t>(*length);
    }
  }
}

ResponseHead ParseResponseHead(std::string_view received) {
  ResponseHeadReader reader;
  while (reader.WantsLine() && !received.empty()) {
    const std::size_t lineEnd = received.find('\n');
    const std::size_t length =
        std::min(lineEnd == std::string_view::npos ? received.size() : lineEnd + 1,
                 ResponseHeadReader::kMaxLine);
    reader.AddLine(received.substr(0, length));
    received.remove_prefix(length);
  }
  return reader.Head();
}

}  // namespace qorvane::harvest
