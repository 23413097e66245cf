#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <memory>
#include <string>

#include "harvest/fetch/FetchOptions.h"
#include "harvest/fetch/FetchedPage.h"

namespace qorvane::harvest {

class CookieJar;
struct CurlHandles;

// One GET through libcurl with what every library fetch shares: http and https only, the
// overall time-out, the program's proxy, compressed bodies decoded, the page cap and the stop
// flag. The settings below add to that before Run.
//
// Each thread keeps its libcurl handles from one transfer to the next, so a site's connection
// stays open for the thread's next page; every option is set anew for each transfer, so
// nothing of one page's request (its cookie, headers, proxy) goes with the next.
class CurlTransfer {
 public:
  // Without a program proxy, systemProxy chooses between the proxy environment variables and
  // a direct connection. Throws FetchError when no session can be made.
  CurlTransfer(const FetchOptions& options, bool systemProxy);
  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;
  ~CurlTransfer();

  void SetAgent(const std::string& agent);
  void FollowRedirects(long maxRedirects);
  void UseCookieJar(const std::string& file);
  // Sent in the Cookie line together with the jar's cookies; empty sends nothing.
  void SetCookie(const std::string& cookie);
  // A whole header line; "Name;" sends the header with an empty value.
  void AddHeader(const std::string& line);

  // The body bytes read: all of them, or what arrived before a failure, the time-out, the
  // stop flag or the page cap; empty when the address could not be opened.
  std::string Run(const std::string& address);
  // After Run: true when the whole body arrived (no failure, time-out, stop or cap).
  bool Completed() const { return result_ == CURLE_OK; }
  // After Run: the HTTP status of the last response; 0 when none arrived.
  long Status() const { return status_; }
  // Runs the transfer and gives the page with how its answer ended.
  FetchedPage Fetch(const std::string& address);

 private:
  static std::size_t Write(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t ReadHeader(char* data, std::size_t size, std::size_t count, void* self);
  bool StopRequested() const;

  const FetchOptions& options_;
  std::unique_ptr<CurlHandles> handles_;  // this thread's, lent for the transfer
  CURL* easy_ = nullptr;
  curl_slist* headers_ = nullptr;
  CookieJar* jar_ = nullptr;
  bool setCookies_ = false;  // a response of the transfer set cookies
  std::string body_;
  CURLcode result_ = CURLE_FAILED_INIT;
  bool capped_ = false;  // the page cap ended the body
  long status_ = 0;
  curl_off_t retryAfter_ = 0;
  std::string contentType_;
};

}  // namespace qorvane::harvest
