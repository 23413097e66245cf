/*
 * Runs the Python SMTP peer as a child process and talks to it only through files in its temporary
 * folder. The script writes a port file once it listens, an events log with one line per event,
 * and one mail-N folder per received message, holding one file per decoded part. The constructor
 * polls until the port file appears. Mails, Events and AllConnectionsClosed read the files again
 * on each call, so they see whatever has arrived up to that moment.
 */
#include "support/SmtpPeer.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "base/Strings.h"
#include "store/StoreFile.h"

namespace qorvane::test {
namespace {

// Long enough for a loaded machine to start Python and make a key; only a server that never
// comes up waits this long.
constexpr auto kStartBound = std::chrono::seconds(60);
constexpr auto kPoll = std::chrono::milliseconds(20);

// Gives the mode word passed to the script; a value outside the three enumerators also gives
// "plain".
const char* ModeName(SmtpPeerMode mode) {
  switch (mode) {
    case SmtpPeerMode::Plain:
      return "plain";
    case SmtpPeerMode::StartTls:
      return "starttls";
    case SmtpPeerMode::Tls:
      return "tls";
  }
  return "plain";
}

// A missing file reads as empty text, so parts a mail lacks, such as an attachment, come back as
// empty strings.
std::string FileText(const std::filesystem::path& path) {
  return std::filesystem::exists(path) ? store::ReadWholeFile(path.string()) : std::string();
}

}  // namespace

SmtpPeer::SmtpPeer(SmtpPeerMode mode) {
  // The output file collects what the script prints; the start-up error below includes that text.
  process_ =
      std::make_unique<ChildProcess>(QORVANE_PYTHON_FOR_SMTP,
                                     std::vector<std::string>{QORVANE_SMTP_PEER_SCRIPT, dir_.Path(),
                                                              ModeName(mode), kUser, kPassword},
                                     std::vector<std::string>{}, dir_.File("output"));
  const auto until = std::chrono::steady_clock::now() + kStartBound;
  // Polls every 20 ms and gives up when the child has exited or 60 s have passed.
  while (!std::filesystem::exists(dir_.File("port"))) {
    if (!process_->Running() || std::chrono::steady_clock::now() > until) {
      throw std::runtime_error("the SMTP peer did not start: " + FileText(dir_.File("output")));
    }
    std::this_thread::sleep_for(kPoll);
  }
  // stoi reads the leading number and stops at the first non-digit, so a trailing newline in the
  // port file is ignored.
  port_ = std::stoi(FileText(dir_.File("port")));
}

std::vector<ReceivedMail> SmtpPeer::Mails() const {
  std::vector<ReceivedMail> mails;
  // Folders are read from mail-1 upward, and the first missing number ends the list. For example,
  // mail-1, mail-2 and mail-4 yield two mails.
  for (int n = 1;; ++n) {
    const std::filesystem::path folder = dir_.File("mail-" + std::to_string(n));
    if (!std::filesystem::is_directory(folder)) {
      return mails;
    }
    ReceivedMail mail;
    mail.envelopeFrom = FileText(folder / "envelope-from");
    mail.envelopeTo = text::Split(FileText(folder / "envelope-to"), "\n");
    mail.from = FileText(folder / "from");
    mail.to = FileText(folder / "to");
    mail.subject = FileText(folder / "subject");
    mail.priority = FileText(folder / "x-priority");
    mail.importance = FileText(folder / "importance");
    mail.body = FileText(folder / "body");
    mail.bodyCharset = FileText(folder / "body-charset");
    mail.attachmentName = FileText(folder / "attachment-name");
    mail.attachment = FileText(folder / "attachment");
    mail.raw = FileText(folder / "raw.eml");
    mails.push_back(std::move(mail));
  }
}

std::vector<std::string> SmtpPeer::Events() const {
  std::vector<std::string> events = text::Split(FileText(dir_.File("events")), "\n");
  // When the text ends with a newline, Split leaves an empty last element, which is dropped here.
  if (!events.empty() && events.back().empty()) {
    events.pop_back();
  }
  return events;
}

bool SmtpPeer::AllConnectionsClosed() const {
  // Each round recounts the whole log, adding one per open line and subtracting one per close
  // line. For example, open, open, close leaves 1, so it keeps polling every 20 ms until the count
  // is 0 or 60 s have passed.
  const auto until = std::chrono::steady_clock::now() + kStartBound;
  for (;;) {
    int open = 0;
    for (const std::string& event : Events()) {
      open += event == "open" ? 1 : (event == "close" ? -1 : 0);
    }
    if (open == 0) {
      return true;
    }
    if (std::chrono::steady_clock::now() > until) {
      return false;
    }
    std::this_thread::sleep_for(kPoll);
  }
}

// Binds port 0 on loopback so the system picks a port, reads the port back and closes the socket
// without ever listening on it.
int ClosedLoopbackPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof(address);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), size);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  ::close(fd);
  return ntohs(address.sin_port);
}

}  // namespace qorvane::test
