#include "harvest/fetch/CurlTransfer.h"

#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string_view>
#include <system_error>
#include <vector>

#include "harvest/fetch/CookieJar.h"
#include "harvest/fetch/CurlRuntime.h"
#include "harvest/fetch/FetchError.h"

namespace qorvane::harvest {
namespace {

// How often a running transfer looks at the stop flag.
constexpr int kStopPollMs = 100;
constexpr long kDefaultProxyPort = 1080;
// Like every socket read, a transfer that stays silent this long is given up.
constexpr long kSilenceSeconds = 8;
constexpr std::string_view kSetCookie = "set-cookie:";

[[noreturn]] void FailSession() {
  // libcurl makes handles only from memory; a failure means that ran out.
  throw FetchError(std::system_category().message(ENOMEM));
}

}  // namespace

// A transfer handle and the multi handle it runs in. The multi handle keeps the open
// connections between transfers and lets a wait be cut into short slices that watch the stop
// flag.
struct CurlHandles {
  CurlHandles() : easy(curl_easy_init()), multi(curl_multi_init()) {
    if (easy == nullptr || multi == nullptr) {
      Release();
      FailSession();
    }
  }
  ~CurlHandles() { Release(); }
  CurlHandles(const CurlHandles&) = delete;
  CurlHandles& operator=(const CurlHandles&) = delete;

  void Release() const {
    curl_easy_cleanup(easy);
    curl_multi_cleanup(multi);
  }

  CURL* easy;
  CURLM* multi;
};

namespace {

// The handles of this thread that no transfer uses right now; they go with the thread.
std::vector<std::unique_ptr<CurlHandles>>& IdleHandles() {
  thread_local std::vector<std::unique_ptr<CurlHandles>> idle;
  return idle;
}

std::unique_ptr<CurlHandles> LendHandles() {
  auto& idle = IdleHandles();
  if (idle.empty()) {
    return std::make_unique<CurlHandles>();
  }
  std::unique_ptr<CurlHandles> handles = std::move(idle.back());
  idle.pop_back();
  return handles;
}

}  // namespace

CurlTransfer::CurlTransfer(const FetchOptions& options, bool systemProxy) : options_(options) {
  CurlRuntime::Instance();
  handles_ = LendHandles();
  easy_ = handles_->easy;
  // Back to libcurl's defaults; open connections stay. A previous page's cookie store goes
  // too, unless UseCookieJar attaches it again.
  curl_easy_reset(easy_);
  curl_easy_setopt(easy_, CURLOPT_SHARE, nullptr);
  curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy_, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlTransfer::Write);
  curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT, kSilenceSeconds);
  curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, kSilenceSeconds);
  if (options_.timeoutSeconds > 0) {
    curl_easy_setopt(easy_, CURLOPT_TIMEOUT, static_cast<long>(options_.timeoutSeconds));
  }
  if (!options_.proxyHost.empty()) {
    curl_easy_setopt(easy_, CURLOPT_PROXY, options_.proxyHost.c_str());
    // The program's proxy takes every address; no host bypasses it.
    curl_easy_setopt(easy_, CURLOPT_NOPROXY, "");
    curl_easy_setopt(
        easy_, CURLOPT_PROXYPORT,
        options_.proxyPort > 0 ? static_cast<long>(options_.proxyPort) : kDefaultProxyPort);
  } else if (!systemProxy) {
    curl_easy_setopt(easy_, CURLOPT_PROXY, "");
  }
}

CurlTransfer::~CurlTransfer() {
  if (jar_ != nullptr) {
    // A reset forgets the cookie file names without freeing them; this frees them and
    // leaves the shared cookies as they are.
    curl_easy_setopt(easy_, CURLOPT_COOKIEFILE, nullptr);
  }
  curl_slist_free_all(headers_);
  IdleHandles().push_back(std::move(handles_));
  if (jar_ != nullptr) {
    jar_->TransferDone(setCookies_);
  }
}

void CurlTransfer::SetAgent(const std::string& agent) {
  curl_easy_setopt(easy_, CURLOPT_USERAGENT, agent.c_str());
}

void CurlTransfer::FollowRedirects(long maxRedirects) {
  curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, maxRedirects);
}

void CurlTransfer::UseCookieJar(const std::string& file) {
  jar_ = &CurlRuntime::Instance().Jar(file);
  jar_->Attach(easy_);
  curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &CurlTransfer::ReadHeader);
  curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
}

void CurlTransfer::SetCookie(const std::string& cookie) {
  if (!cookie.empty()) {
    curl_easy_setopt(easy_, CURLOPT_COOKIE, cookie.c_str());
  }
}

void CurlTransfer::AddHeader(const std::string& line) {
  curl_slist* grown = curl_slist_append(headers_, line.c_str());
  if (grown == nullptr) {
    FailSession();
  }
  headers_ = grown;
  curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
}

std::string CurlTransfer::Run(const std::string& address) {
  curl_easy_setopt(easy_, CURLOPT_URL, address.c_str());
  CURLM* multi = handles_->multi;
  if (curl_multi_add_handle(multi, easy_) != CURLM_OK) {
    FailSession();
  }
  int running = 1;
  while (running > 0 && !StopRequested()) {
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
      break;
    }
    if (running > 0) {
      curl_multi_poll(multi, nullptr, 0, kStopPollMs, nullptr);
    }
  }
  int left = 0;
  while (const CURLMsg* message = curl_multi_info_read(multi, &left)) {
    if (message->msg == CURLMSG_DONE && message->easy_handle == easy_) {
      result_ = message->data.result;
    }
  }
  curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status_);
  curl_easy_getinfo(easy_, CURLINFO_RETRY_AFTER, &retryAfter_);
  const char* contentType = nullptr;
  curl_easy_getinfo(easy_, CURLINFO_CONTENT_TYPE, &contentType);
  contentType_ = contentType != nullptr ? contentType : "";
  curl_multi_remove_handle(multi, easy_);
  return std::move(body_);
}

FetchedPage CurlTransfer::Fetch(const std::string& address) {
  FetchedPage page;
  page.body = Run(address);
  page.contentType = contentType_;
  page.status = static_cast<int>(status_);
  // A body cut by the page cap is the page as far as it is kept; a stopped fetch is no failure
  // of the site.
  if (result_ != CURLE_OK && !capped_ && !StopRequested()) {
    page.error = curl_easy_strerror(result_);
  }
  if (retryAfter_ > 0) {
    page.retryAfter = std::chrono::seconds(retryAfter_);
  }
  return page;
}

std::size_t CurlTransfer::Write(char* data, std::size_t size, std::size_t count, void* self) {
  auto* transfer = static_cast<CurlTransfer*>(self);
  const std::size_t bytes = size * count;
  const std::size_t room =
      transfer->options_.pageCap - std::min(transfer->options_.pageCap, transfer->body_.size());
  transfer->body_.append(data, std::min(bytes, room));
  transfer->capped_ = transfer->capped_ || bytes > room;
  // Taking fewer bytes than offered makes libcurl end the transfer.
  return bytes <= room && !transfer->StopRequested() ? bytes : 0;
}

std::size_t CurlTransfer::ReadHeader(char* data, std::size_t size, std::size_t count, void* self) {
  const std::size_t bytes = size * count;
  if (bytes >= kSetCookie.size() &&
      ::strncasecmp(data, kSetCookie.data(), kSetCookie.size()) == 0) {
    static_cast<CurlTransfer*>(self)->setCookies_ = true;
  }
  return bytes;
}

bool CurlTransfer::StopRequested() const {
  return options_.stop != nullptr && options_.stop->load(std::memory_order_relaxed);
}

}  // namespace qorvane::harvest
