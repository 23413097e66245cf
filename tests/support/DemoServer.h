#pragma once

// The demo directory site served on loopback with the checks a real site makes (the
// Referer of protected company pages, the query of the keyword pages), one page that can be
// held back to keep a search waiting on it, and one that can be broken (it answers 500).

#include <memory>
#include <mutex>
#include <string>

#include "store/Stores.h"
#include "support/HttpServer.h"

namespace qorvane::test {

class DemoServer {
 public:
  DemoServer();

  // Holds the page back until Release (one page at a time); call before the search asks
  // for it.
  void Hold(const std::string& path);
  void Release();
  // The page answers 500 until Mend (one page at a time).
  void Break(const std::string& path);
  void Mend();
  bool Requested(const std::string& path) const { return RequestsFor(path) > 0; }
  // How often the page was asked for since the server started.
  std::size_t RequestsFor(const std::string& path) const;
  std::size_t RequestCount() const;
  int Port() const { return server_.Port(); }

  // Points the shipped demo engines (made for port 8765) at this server.
  void PointEnginesHere(const store::Stores& stores) const;

 private:
  // The page held back or broken, changed by the test while server threads read it.
  class ChosenPage {
   public:
    void Set(const std::string& path);
    bool Is(const std::string& path) const;

   private:
    mutable std::mutex mutex_;
    std::string path_;  // empty: none
  };
  std::shared_ptr<ChosenPage> held_ = std::make_shared<ChosenPage>();
  std::shared_ptr<ChosenPage> broken_ = std::make_shared<ChosenPage>();
  HttpServer server_;
};

}  // namespace qorvane::test
