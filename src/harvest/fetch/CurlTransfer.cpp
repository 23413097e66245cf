#include "harvest/fetch/CurlTransfer.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <system_error>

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

struct MultiDeleter {
  void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
using MultiHandle = std::unique_ptr<CURLM, MultiDeleter>;

[[noreturn]] void FailSession() {
  // libcurl makes handles only from memory; a failure means that ran out.
  throw FetchError(std::system_category().message(ENOMEM));
}

}  // namespace

CurlTransfer::CurlTransfer(const FetchOptions& options, bool systemProxy) : options_(options) {
  CurlRuntime::Instance();
  easy_ = curl_easy_init();
  if (easy_ == nullptr) {
    FailSession();
  }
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
  // Cleaning up writes the cookie file, so the jar learns of it afterwards.
  curl_easy_cleanup(easy_);
  curl_slist_free_all(headers_);
  if (jar_ != nullptr) {
    jar_->NoteWritten();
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
  // A private multi handle lets the wait be cut into short slices that watch the stop flag.
  MultiHandle multi(curl_multi_init());
  if (!multi || curl_multi_add_handle(multi.get(), easy_) != CURLM_OK) {
    FailSession();
  }
  int running = 1;
  while (running > 0 && !StopRequested()) {
    if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
      break;
    }
    if (running > 0) {
      curl_multi_poll(multi.get(), nullptr, 0, kStopPollMs, nullptr);
    }
  }
  curl_multi_remove_handle(multi.get(), easy_);
  return std::move(body_);
}

std::size_t CurlTransfer::Write(char* data, std::size_t size, std::size_t count, void* self) {
  auto* transfer = static_cast<CurlTransfer*>(self);
  const std::size_t bytes = size * count;
  const std::size_t room =
      transfer->options_.pageCap - std::min(transfer->options_.pageCap, transfer->body_.size());
  transfer->body_.append(data, std::min(bytes, room));
  // Taking fewer bytes than offered makes libcurl end the transfer.
  return bytes <= room && !transfer->StopRequested() ? bytes : 0;
}

bool CurlTransfer::StopRequested() const {
  return options_.stop != nullptr && options_.stop->load(std::memory_order_relaxed);
}

}  // namespace qorvane::harvest
