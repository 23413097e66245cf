#pragma once

// The demo directory site served on loopback with the checks a real site makes (the
// Referer of protected company pages, the query of the keyword pages), and one page that
// can be held back to keep a search waiting on it.

#include <atomic>
#include <memory>
#include <string>

#include "store/Stores.h"
#include "support/HttpServer.h"

namespace qorvane::test {

class DemoServer {
 public:
  DemoServer();

  // Holds the page back until Release; call before the search asks for it.
  void Hold(const std::string& path);
  void Release();
  bool Requested(const std::string& path) const { return RequestsFor(path) > 0; }
  // How often the page was asked for since the server started.
  std::size_t RequestsFor(const std::string& path) const;
  std::size_t RequestCount() const;
  int Port() const { return server_.Port(); }

  // Points the shipped demo engines (made for port 8765) at this server.
  void PointEnginesHere(const store::Stores& stores) const;

 private:
  struct HeldPage {
    std::string path;
    std::atomic<bool> on{false};
  };
  std::shared_ptr<HeldPage> held_ = std::make_shared<HeldPage>();
  HttpServer server_;
};

}  // namespace qorvane::test
