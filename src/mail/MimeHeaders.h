#pragma once

// The header lines of a mail: subject and display names as RFC 2047 encoded words in
// UTF-8, so no character is lost and no text can break a header line.

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "mail/MailMessage.h"

namespace qorvane::mail {

// The text as "=?UTF-8?B?...?=" words of at most 75 characters each, joined by blanks,
// never splitting a character; empty text stays empty.
std::string EncodedWords(std::string_view text);

// Printable ASCII without "=?" as it is, anything else as EncodedWords.
std::string PlainOrEncoded(std::string_view text);

// "name <address>" with the name encoded, or the bare address when the name is empty.
std::string Mailbox(std::string_view name, std::string_view address);

// A date as mail headers write it, in UTC: "Thu, 17 Dec 2026 07:28:54 +0000".
std::string MailDate(std::chrono::system_clock::time_point time);

// Date, From, To, Subject and the high priority, without line ends.
std::vector<std::string> HeaderLines(const MailMessage& message,
                                     std::chrono::system_clock::time_point date);

// Line ends as mail needs them: every LF and lone CR becomes CR LF.
std::string CrLfLines(std::string_view text);

}  // namespace qorvane::mail
