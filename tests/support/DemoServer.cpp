/*
 * Serves each demo site page through its own streaming route on the test HTTP server, answering
 * 403 unless the demo Referer and query checks pass. A test can hold back or break one page at a
 * time through two shared ChosenPage objects. The handlers keep their own shared_ptr copies of
 * both objects and read them on server threads, while Hold, Release, Break and Mend change them
 * from the test thread.
 */
#include "support/DemoServer.h"

#include "tools/demo/DemoSeed.h"
#include "tools/demo/DemoSite.h"

namespace qorvane::test {

DemoServer::DemoServer() {
  for (const demo::DemoPage& page : demo::DemoSitePages()) {
    const int port = server_.Port();
    // Handlers capture these shared_ptr copies rather than this, so each reads the same ChosenPage
    // objects that the test changes.
    const auto held = held_;
    const auto broken = broken_;
    server_.RouteStream(page.path, [page, port, held, broken](const HttpServer::Request& request,
                                                              HttpServer::Connection& connection) {
      // While the page is held, the handler re-checks every 20 ms. Pause returns false once the
      // server stops, and the handler then leaves without answering.
      while (held->Is(page.path)) {
        if (!connection.Pause(std::chrono::milliseconds(20))) {
          return;
        }
      }
      if (broken->Is(page.path)) {
        connection.Send(HttpServer::Response(500, "broken"));
        return;
      }
      const bool allowed =
          demo::DemoRefererOk(request.Path(), request.Header("Referer").value_or(""), port) &&
          demo::DemoQueryOk(request.target);
      connection.Send(allowed ? HttpServer::Response(200, page.body,
                                                     "Content-Type: " + page.contentType + "\r\n")
                              : HttpServer::Response(403, "forbidden"));
    });
  }
}

void DemoServer::ChosenPage::Set(const std::string& path) {
  const std::lock_guard lock(mutex_);
  path_ = path;
}

bool DemoServer::ChosenPage::Is(const std::string& path) const {
  const std::lock_guard lock(mutex_);
  // An empty path means no page is chosen. Because of the emptiness check, Is("") is false even
  // after Set("").
  return !path_.empty() && path_ == path;
}

void DemoServer::Hold(const std::string& path) {
  held_->Set(path);
}

void DemoServer::Release() {
  held_->Set("");
}

void DemoServer::Break(const std::string& path) {
  broken_->Set(path);
}

void DemoServer::Mend() {
  broken_->Set("");
}

std::size_t DemoServer::RequestCount() const {
  return server_.Requests().size();
}

std::size_t DemoServer::RequestsFor(const std::string& path) const {
  std::size_t count = 0;
  for (const auto& request : server_.Requests()) {
    count += request.Path() == path ? 1 : 0;
  }
  return count;
}

void DemoServer::PointEnginesHere(const store::Stores& stores) const {
  const std::string from = "127.0.0.1:" + std::to_string(demo::kDemoSeedPort);
  const std::string to = "127.0.0.1:" + std::to_string(server_.Port());
  stores.Exec(store::StoreId::Engine, "update engine set tableurl=replace(tableurl, ?, ?)",
              {from, to});
}

}  // namespace qorvane::test
