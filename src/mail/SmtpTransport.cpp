/*
 * Sends mail and tests connections over SMTP through libcurl's easy interface. Each call first
 * checks the host, and for Send also every address, before it opens anything. It then builds an
 * SmtpSession whose constructor sets the options both calls share, adds its own options on that
 * handle, and lets Run perform the transfer. Run sorts a failure into NotConnected or Refused from
 * the curl code, from whether a 220 greeting came, and from the server's last 4xx or 5xx line,
 * which the debug callback picks out of the incoming replies.
 */
#include "mail/SmtpTransport.h"

#include <curl/curl.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "mail/MailAddress.h"
#include "mail/MimeHeaders.h"

namespace qorvane::mail {
namespace {

void StartCurl() {
  // The function-local static makes curl_global_init run only once, on the first construction of
  // an SmtpTransport.
  static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
  (void)started;
}

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MimeDeleter {
  void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};
struct ListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using Easy = std::unique_ptr<CURL, EasyDeleter>;
using Mime = std::unique_ptr<curl_mime, MimeDeleter>;
using List = std::unique_ptr<curl_slist, ListDeleter>;

// When the list already has items, curl_slist_append returns the same head pointer. Releasing
// first keeps reset from freeing the list it is about to own again. A null result leaves the list
// as it was and drops the item.
void Append(List& list, const std::string& item) {
  curl_slist* grown = curl_slist_append(list.get(), item.c_str());
  if (grown != nullptr) {
    (void)list.release();
    list.reset(grown);
  }
}

// One conversation with the server: the options every call shares, what the server said
// last, and how the call ended. The password goes to libcurl only; nothing here logs or
// keeps what the client sent.
class SmtpSession {
 public:
  explicit SmtpSession(const MailAccount& account) : easy_(curl_easy_init()) {
    // The buffer is zeroed so Run can tell that libcurl wrote no message, which shows as an empty
    // string.
    errorText_.fill('\0');
    // Without a handle the session sets no options, and Run reports NotConnected.
    if (!easy_) {
      return;
    }
    CURL* easy = easy_.get();
    const std::string url = std::string(account.security == MailSecurity::Tls ? "smtps" : "smtp") +
                            "://" + account.host + ":" + std::to_string(account.port);
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // None still tries STARTTLS but goes on in clear when the server lacks it. StartTls and Tls
    // make the call fail instead.
    curl_easy_setopt(easy, CURLOPT_USE_SSL,
                     account.security == MailSecurity::None ? CURLUSESSL_TRY : CURLUSESSL_ALL);
    if (!account.caFile.empty()) {
      curl_easy_setopt(easy, CURLOPT_CAINFO, account.caFile.c_str());
    }
    // Without a login name no login is tried, and the password is not handed to libcurl.
    if (!account.user.empty()) {
      curl_easy_setopt(easy, CURLOPT_USERNAME, account.user.c_str());
      curl_easy_setopt(easy, CURLOPT_PASSWORD, account.password.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
    // NOSIGNAL keeps libcurl from using signals for its time-outs, so the call can run off the
    // main thread.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText_.data());
    curl_easy_setopt(easy, CURLOPT_DEBUGFUNCTION, &SmtpSession::Trace);
    // Trace receives this session as its user pointer, so the session must stay at this address
    // while the handle lives. VERBOSE is what makes libcurl call the debug function at all.
    curl_easy_setopt(easy, CURLOPT_DEBUGDATA, this);
    curl_easy_setopt(easy, CURLOPT_VERBOSE, 1L);
  }

  CURL* Handle() const { return easy_.get(); }

  SendOutcome Run() {
    if (!easy_) {
      return {SendResult::NotConnected, "libcurl could not start"};
    }
    const CURLcode code = curl_easy_perform(easy_.get());
    if (code == CURLE_OK) {
      return {SendResult::Sent, ""};
    }
    // The reason is libcurl's error buffer, or else the generic text for the code. When the server
    // refused something, its reply comes first, for example "550 …" becomes "550 … (buffer text)".
    std::string reason = errorText_.data();
    if (reason.empty()) {
      reason = curl_easy_strerror(code);
    }
    if (!refusal_.empty()) {
      reason = refusal_ + " (" + reason + ")";
    }
    return {Unreached(code) ? SendResult::NotConnected : SendResult::Refused, reason};
  }

 private:
  // A failure before the server could take a command: no greeting, no secure channel.
  bool Unreached(CURLcode code) const {
    // The listed codes always count as unreached. Any other code counts as unreached only when no
    // 220 greeting was seen, so a time-out before the greeting gives NotConnected and one after it
    // gives Refused.
    switch (code) {
      case CURLE_COULDNT_RESOLVE_HOST:
      case CURLE_COULDNT_RESOLVE_PROXY:
      case CURLE_COULDNT_CONNECT:
      case CURLE_SSL_CONNECT_ERROR:
      case CURLE_PEER_FAILED_VERIFICATION:
      case CURLE_USE_SSL_FAILED:
      case CURLE_URL_MALFORMAT:
      case CURLE_UNSUPPORTED_PROTOCOL:
        return true;
      default:
        return !greeted_;
    }
  }

  static int Trace(CURL* /*easy*/, curl_infotype type, char* data, std::size_t size, void* self) {
    if (type != CURLINFO_HEADER_IN) {
      return 0;  // never what the client sent: it holds the login
    }
    auto* session = static_cast<SmtpSession*>(self);
    std::string line(data, size);
    // Trailing CR and LF are stripped so a stored refusal reads as one line.
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
      line.pop_back();
    }
    if (line.starts_with("220")) {
      session->greeted_ = true;
    }
    // Each 4xx or 5xx reply overwrites the one before, so refusal_ holds the last.
    if (line.starts_with('4') || line.starts_with('5')) {
      session->refusal_ = line;
    }
    return 0;
  }

  Easy easy_;
  std::array<char, CURL_ERROR_SIZE> errorText_{};
  std::string refusal_;  // the server's last 4xx or 5xx reply
  bool greeted_ = false;
};

// The first address that cannot go into an SMTP command as it is; empty when all can.
std::string UnsafeAddress(const MailMessage& message, const std::vector<std::string>& recipients) {
  // The sender is checked first, then the recipients in order. An empty recipient list yields "(no
  // recipient)", so Send turns that down as well.
  if (!IsPlainAddress(message.senderAddress)) {
    return message.senderAddress;
  }
  for (const std::string& recipient : recipients) {
    if (!IsPlainAddress(recipient)) {
      return recipient;
    }
  }
  return recipients.empty() ? std::string("(no recipient)") : std::string();
}

// Only letters, digits, '.', '-' and '_' pass, and the host must not be empty. For example,
// "smtp.x.org" passes while "h:25" fails, which keeps the built URL to scheme, host and port.
bool IsPlainHost(const std::string& host) {
  for (const char c : host) {
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                         (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
    if (!allowed) {
      return false;
    }
  }
  return !host.empty();
}

}  // namespace

SmtpTransport::SmtpTransport(const Clock& clock) : clock_(clock) {
  StartCurl();
}

SendOutcome SmtpTransport::TestConnection(const MailAccount& account) {
  if (!IsPlainHost(account.host)) {
    return {SendResult::NotConnected, "邮箱服务器名称不正确：" + account.host};
  }
  SmtpSession session(account);
  // CONNECT_ONLY makes perform stop once the connection is set up, so no mail is sent.
  curl_easy_setopt(session.Handle(), CURLOPT_CONNECT_ONLY, 1L);
  return session.Run();  // the handle goes with the session: QUIT, then the socket closes
}

SendOutcome SmtpTransport::Send(const MailAccount& account, const MailMessage& message) {
  if (!IsPlainHost(account.host)) {
    return {SendResult::NotConnected, "邮箱服务器名称不正确：" + account.host};
  }
  const std::vector<std::string> recipients = AddressList(message.recipients);
  // Addresses are checked before any connection, so a bad one costs no round trip and is reported
  // as NotSent.
  if (const std::string unsafe = UnsafeAddress(message, recipients); !unsafe.empty()) {
    return {SendResult::NotSent, "邮件地址不正确：" + unsafe};
  }
  SmtpSession session(account);
  CURL* easy = session.Handle();
  if (easy == nullptr) {
    return session.Run();
  }
  // The angle brackets are added here, which is why UnsafeAddress requires plain addresses.
  const std::string from = "<" + message.senderAddress + ">";
  curl_easy_setopt(easy, CURLOPT_MAIL_FROM, from.c_str());
  List rcpt;
  for (const std::string& recipient : recipients) {
    Append(rcpt, "<" + recipient + ">");
  }
  // The recipient list, the header list and the MIME tree are locals that live until the call
  // returns, which covers the whole perform.
  curl_easy_setopt(easy, CURLOPT_MAIL_RCPT, rcpt.get());

  List headers;
  for (const std::string& line : HeaderLines(message, clock_.Now())) {
    Append(headers, line);
  }
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers.get());

  const Mime mime(curl_mime_init(easy));
  // The body is changed to CRLF line ends before it is base64 encoded.
  const std::string body = CrLfLines(message.body);
  curl_mimepart* text = curl_mime_addpart(mime.get());
  curl_mime_data(text, body.data(), body.size());
  curl_mime_type(text, "text/plain; charset=UTF-8");
  curl_mime_encoder(text, "base64");
  if (!message.attachmentPath.empty()) {
    curl_mimepart* file = curl_mime_addpart(mime.get());
    // This return comes before perform, so no connection has been made yet.
    if (curl_mime_filedata(file, message.attachmentPath.c_str()) != CURLE_OK) {
      return {SendResult::NotSent, "附件" + message.attachmentPath + "无法读取"};
    }
    // Only the file name goes into the part, passed through PlainOrEncoded.
    const std::string name =
        PlainOrEncoded(std::filesystem::path(message.attachmentPath).filename().string());
    curl_mime_filename(file, name.c_str());
    curl_mime_type(file, "application/octet-stream");
    curl_mime_encoder(file, "base64");
  }
  curl_easy_setopt(easy, CURLOPT_MIMEPOST, mime.get());
  return session.Run();
}

}  // namespace qorvane::mail
