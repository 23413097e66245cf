/*
 * Builds the header lines and body line ends of an outgoing mail. EncodedWords cuts UTF-8 text on
 * character boundaries into chunks of at most 45 bytes and base64-encodes each inside an
 * =?UTF-8?B? frame; Mailbox, HeaderLines and PlainOrEncoded build on it, MailDate writes the UTC
 * date, and CrLfLines normalizes line ends.
 */
#include "mail/MimeHeaders.h"

#include <array>
#include <cstdio>

#include "base/Strings.h"
#include "base/Utf8.h"
#include "mail/MailAddress.h"

namespace qorvane::mail {
namespace {

constexpr std::string_view kBase64Digits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// The frame is these 10 characters plus the 2 of kWordEnd; 75 less 12 leaves 63, whose whole
// groups of 4 come to 60 characters, which is 45 bytes.
constexpr std::string_view kWordStart = "=?UTF-8?B?";
constexpr std::string_view kWordEnd = "?=";
// 75 characters per word less the frame, in whole base64 groups: 45 bytes of text.
constexpr std::size_t kBytesPerWord = 45;

std::string Base64(std::string_view bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    // left counts the bytes still to encode; a last group of 1 byte gives two digits and "==", one
    // of 2 bytes three digits and "=", so "M" becomes "TQ==".
    const std::size_t left = bytes.size() - i;
    std::uint32_t group = static_cast<unsigned char>(bytes[i]) << 16U;
    if (left > 1) {
      group |= static_cast<unsigned char>(bytes[i + 1]) << 8U;
    }
    if (left > 2) {
      group |= static_cast<unsigned char>(bytes[i + 2]);
    }
    out += kBase64Digits[(group >> 18U) & 63U];
    out += kBase64Digits[(group >> 12U) & 63U];
    out += left > 1 ? kBase64Digits[(group >> 6U) & 63U] : '=';
    out += left > 2 ? kBase64Digits[group & 63U] : '=';
  }
  return out;
}

}  // namespace

std::string EncodedWords(std::string_view text) {
  std::string out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = start;
    while (end < text.size()) {
      // Whole characters are added while the chunk stays within 45 bytes; 20 three-byte characters
      // give a first word of 15 characters (45 bytes) and a second word of 5.
      const std::size_t next = end + text::DecodeUtf8At(text, end).length;
      if (next - start > kBytesPerWord) {
        break;
      }
      end = next;
    }
    if (!out.empty()) {
      out += ' ';
    }
    out += kWordStart;
    out += Base64(text.substr(start, end - start));
    out += kWordEnd;
    start = end;
  }
  return out;
}

std::string PlainOrEncoded(std::string_view text) {
  for (const char c : text) {
    // Where char is signed, every byte of a multibyte UTF-8 sequence is negative, and where it is
    // unsigned it is above 0x7e, so either way such text takes the encoded path, as control
    // characters do.
    if (c < 0x20 || c > 0x7e) {
      return EncodedWords(text);
    }
  }
  // Plain text containing =? is encoded too, so a reader cannot take it for an encoded word.
  return text.find("=?") == std::string_view::npos ? std::string(text) : EncodedWords(text);
}

std::string Mailbox(std::string_view name, std::string_view address) {
  if (name.empty()) {
    return std::string(address);
  }
  return EncodedWords(name) + " <" + std::string(address) + ">";
}

std::string MailDate(std::chrono::system_clock::time_point time) {
  static constexpr std::array<const char*, 7> kDays{"Sun", "Mon", "Tue", "Wed",
                                                    "Thu", "Fri", "Sat"};
  static constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const auto day = std::chrono::floor<std::chrono::days>(time);
  const std::chrono::year_month_day date(day);
  const std::chrono::hh_mm_ss clock(std::chrono::floor<std::chrono::seconds>(time - day));
  const std::chrono::weekday weekday(day);
  std::array<char, 40> text{};
  std::snprintf(text.data(), text.size(), "%s, %02u %s %d %02d:%02d:%02d +0000",
                kDays[weekday.c_encoding()], static_cast<unsigned>(date.day()),
                kMonths[static_cast<unsigned>(date.month()) - 1], static_cast<int>(date.year()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return text.data();
}

std::vector<std::string> HeaderLines(const MailMessage& message,
                                     std::chrono::system_clock::time_point date) {
  std::vector<std::string> to;
  for (const std::string& address : AddressList(message.recipients)) {
    // Only the first address carries recipientName; every later one is written bare.
    to.push_back(Mailbox(to.empty() ? message.recipientName : "", address));
  }
  std::vector<std::string> lines{
      "Date: " + MailDate(date),
      "From: " + Mailbox(message.senderName, message.senderAddress),
      "To: " + text::Join(to, ", "),
      "Subject: " + EncodedWords(message.subject),
      "X-Priority: 1 (Highest)",
      "X-MSMail-Priority: High",
      "Importance: High",
  };
  return lines;
}

std::string CrLfLines(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 32);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      // A CR followed by LF is kept as one pair by skipping the LF, so a CR LF b, a LF b and a CR
      // b all come out as a CR LF b.
      out += "\r\n";
      if (i + 1 < text.size() && text[i + 1] == '\n') {
        ++i;
      }
    } else if (text[i] == '\n') {
      out += "\r\n";
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace qorvane::mail
