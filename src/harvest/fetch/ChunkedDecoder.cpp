/*
 * Runs a byte-at-a-time state machine. Size-line characters are collected until LF, then
 * EndSizeLine turns the hex count into a data phase or the end. Data is copied in bulk, and the
 * line break after the data leads back to the next size line. Because state_ and sizeLine_
 * persist, Feed can stop mid-line or mid-chunk and resume on the next call.
 */
#include "harvest/fetch/ChunkedDecoder.h"

#include <algorithm>
#include <cctype>

namespace qorvane::harvest {
namespace {

// A size line carries at most a few extensions; a longer one is not chunked coding.
constexpr std::size_t kMaxSizeLine = 4096;
// More hex digits than this could overflow the count.
constexpr std::size_t kMaxSizeDigits = 15;

int HexValue(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

}  // namespace

void ChunkedDecoder::Feed(std::string_view input, std::string& out) {
  std::size_t at = 0;
  while (at < input.size() && !Ended()) {
    if (state_ == State::kData) {
      // The minimum is taken in 64 bits, so a chunk larger than size_t is not cut short before the
      // comparison.
      const std::size_t take =
          static_cast<std::size_t>(std::min<std::uint64_t>(remaining_, input.size() - at));
      out.append(input.substr(at, take));
      at += take;
      remaining_ -= take;
      if (remaining_ == 0) {
        state_ = State::kDataEnd;
      }
      continue;
    }
    const char c = input[at++];
    // Any CRs before the LF are skipped; any other byte breaks the coding.
    if (state_ == State::kDataEnd) {
      if (c == '\n') {
        state_ = State::kSizeLine;
      } else if (c != '\r') {
        state_ = State::kBroken;
      }
    } else if (c == '\n') {
      EndSizeLine();
    } else if (sizeLine_.size() >= kMaxSizeLine) {
      state_ = State::kBroken;
    } else {
      sizeLine_.push_back(c);
    }
  }
}

void ChunkedDecoder::EndSizeLine() {
  std::uint64_t size = 0;
  std::size_t digits = 0;
  for (; digits < sizeLine_.size() && HexValue(sizeLine_[digits]) >= 0; ++digits) {
    size = size * 16 + static_cast<std::uint64_t>(HexValue(sizeLine_[digits]));
  }
  std::string_view rest = std::string_view(sizeLine_).substr(digits);
  rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
  // "1a;name=v\r" is accepted with size 26, while "1x" breaks because 'x' is neither a blank, a CR
  // nor an extension.
  const bool restOk = rest.empty() || rest == "\r" || rest[0] == ';';
  sizeLine_.clear();
  if (digits == 0 || digits > kMaxSizeDigits || !restOk) {
    state_ = State::kBroken;
  } else if (size == 0) {
    // Trailer lines after the zero-size chunk are not read, because the decoder counts as ended
    // from here on.
    state_ = State::kDone;
  } else {
    remaining_ = size;
    state_ = State::kData;
  }
}

}  // namespace qorvane::harvest
