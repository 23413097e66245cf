// Pages that fail are tried again, and one that still fails is listed and reported; a site
// is asked for no more pages at a time than allowed, and a host that keeps failing rests.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "base/Cp936.h"
#include "harvest/search/HostGate.h"
#include "harvest/search/SearchFixture.h"
#include "store/FailedPages.h"
#include "support/HttpServer.h"
#include "support/SmtpPeer.h"

namespace qorvane::harvest {
namespace {

using namespace std::chrono_literals;
using test::HttpServer;

// Served as CP936 bytes, while Names gives the same names as UTF-8 text.
std::string CompanyPage(int n) {
  return text::Utf8ToCp936("<html><h1>公司" + std::to_string(n) + "</h1></html>");
}

// The links are relative c<n>.htm addresses, one for each company page numbered from first to
// last.
std::string ListPage(int first, int last) {
  std::string page = "<html><ul>";
  for (int n = first; n <= last; ++n) {
    page += "<li><a href=\"c" + std::to_string(n) + ".htm\">x</a></li>";
  }
  return page + "</ul></html>";
}

std::vector<std::string> Names(int first, int last) {
  std::vector<std::string> names;
  for (int n = first; n <= last; ++n) {
    names.push_back("公司" + std::to_string(n));
  }
  // Sorted so the list compares equal however the fetches were ordered.
  std::sort(names.begin(), names.end());
  return names;
}

// How a page answers the first time it is asked for; later it answers with its page.
enum class FirstAnswer { Page, Busy, ServerError, Reset, Stall };

class FlakySite : public ::testing::Test {
 protected:
  FlakySite() {
    search_.settings.fetch.timeoutSeconds = 2;
    search_.settings.maxThread = 6;
  }

  // The counter is shared by every copy of this path's handler, so only the first request gets the
  // chosen failure and every later one gets the page.
  void Serve(const std::string& path, const std::string& body, FirstAnswer first) {
    auto asked = std::make_shared<std::atomic<int>>(0);
    server_.RouteStream(
        path, [asked, body, first](const HttpServer::Request&, HttpServer::Connection& connection) {
          if (asked->fetch_add(1) > 0 || first == FirstAnswer::Page) {
            connection.Send(HttpServer::Response(200, body));
            return;
          }
          switch (first) {
            case FirstAnswer::Busy:
              // A one-second Retry-After keeps the wait before the retry short.
              connection.Send(HttpServer::Response(503, "busy", "Retry-After: 1\r\n"));
              break;
            case FirstAnswer::ServerError:
              connection.Send(HttpServer::Response(500, "oops"));
              break;
            case FirstAnswer::Reset:
              break;  // closed without a word
            case FirstAnswer::Stall:
              // Holding the connection makes the fetch run into its two-second timeout.
              connection.HoldUntilClosed();
              break;
            case FirstAnswer::Page:
              break;
          }
        });
  }
  void ServeAlwaysFailing(const std::string& path) {
    server_.Route(path,
                  [](const HttpServer::Request&) { return HttpServer::Response(500, "always"); });
  }

  // A test engine whose list address holds the (PAGENUM) placeholder, whose table template takes
  // each link's href, and whose name pattern takes the h1 text. DQ is the 5 each test passes to
  // LoadCategory.
  store::Engine SiteEngine(int id, const std::string& listPattern, int pages) const {
    store::Engine engine;
    engine.ID = id;
    engine.NAME = "站点" + std::to_string(id);
    engine.DQ = 5;
    engine.tableurl = server_.Url(listPattern);
    engine.TABLETEMPLATE = "href=\"([^\"]+)\"||(ID)";
    engine.PAGECOUNT = pages;
    engine.ComName = "<h1>(.*?)</h1>";
    return engine;
  }

  // Reads one column of an engine's stored row, so the tests see what was written to the store
  // rather than the rows in memory.
  std::int64_t EngineInt(int id, const std::string& column) {
    return search_.stores.Stores()
        .OpenMainQuery("select " + column + " from engine where id=" + std::to_string(id))
        .Int(0);
  }
  std::vector<store::FailedPage> Failures() {
    return store::ListFailedPages(search_.stores.Stores());
  }
  // Counts every request the server received for a path, retries included.
  std::size_t RequestsFor(const std::string& path) const {
    const auto requests = server_.Requests();
    return static_cast<std::size_t>(
        std::count_if(requests.begin(), requests.end(),
                      [&](const HttpServer::Request& request) { return request.Path() == path; }));
  }

  HttpServer server_;
  test::SearchFixture search_;
};

TEST_F(FlakySite, PagesThatFailOnceAreRetriedAndOneThatAlwaysFailsIsListed) {
  Serve("/list_1.htm", ListPage(1, 6), FirstAnswer::Page);
  Serve("/list_2.htm", ListPage(7, 9), FirstAnswer::Busy);
  // Six of the nine company pages fail once, by 503, 500, a dropped connection or a stall, and
  // answer when asked again. c5's entry is replaced by the always-failing route below.
  const FirstAnswer answers[] = {FirstAnswer::Busy,  FirstAnswer::ServerError, FirstAnswer::Reset,
                                 FirstAnswer::Stall, FirstAnswer::Page,        FirstAnswer::Busy,
                                 FirstAnswer::Page,  FirstAnswer::ServerError, FirstAnswer::Page};
  for (int n = 1; n <= 9; ++n) {
    Serve("/c" + std::to_string(n) + ".htm", CompanyPage(n), answers[n - 1]);
  }
  ServeAlwaysFailing("/c5.htm");
  // The run of failures at the start is no reason to rest this host here.
  search_.settings.hosts.failuresBeforeRest = 20;
  // Both fetch methods tell a failed page from a page.
  store::Engine socketEngine = SiteEngine(1, "/list_(PAGENUM).htm", 2);
  socketEngine.refererbz = true;
  search_.AddEngine(socketEngine);
  search_.LoadCategory(5);

  ASSERT_EQ(search_.Start(), StartOutcome::Started);
  ASSERT_TRUE(search_.RunToEnd(60s));
  std::vector<std::string> expected = Names(1, 9);
  // Every page but c5 is stored, and the failed company page still lets the engine finish both
  // list pages.
  std::erase(expected, "公司5");
  EXPECT_EQ(search_.StoredNames(), expected);
  EXPECT_EQ(EngineInt(1, "zt"), store::kStateFinished);
  EXPECT_EQ(EngineInt(1, "wcpage"), 2);

  const std::vector<store::FailedPage> failures = Failures();
  ASSERT_EQ(failures.size(), 1U);
  EXPECT_EQ(failures[0].engineId, 1);
  EXPECT_EQ(failures[0].address, server_.Url("/c5.htm"));
  EXPECT_EQ(failures[0].kind, store::FailedPageKind::Company);
  EXPECT_EQ(failures[0].status, 500);
  // tries counts every request made for the page, so it equals the server's own count.
  EXPECT_EQ(failures[0].tries, 4);
  EXPECT_EQ(RequestsFor("/c5.htm"), 4U);
  EXPECT_EQ(search_.observer.failedAtEnd, 1);
  // Each reported page reads as its address, the HTTP status and the number of tries.
  EXPECT_EQ(search_.observer.failedPages,
            std::vector<std::string>{server_.Url("/c5.htm") + " HTTP 500 4"});
}

TEST_F(FlakySite, AFailedPageIsFetchedAgainOnRequestWithoutMovingAnyEngine) {
  auto broken = std::make_shared<std::atomic<bool>>(true);
  Serve("/list_1.htm", ListPage(1, 3), FirstAnswer::Page);
  for (const int n : {1, 3}) {
    Serve("/c" + std::to_string(n) + ".htm", CompanyPage(n), FirstAnswer::Page);
  }
  server_.Route("/c2.htm", [broken](const HttpServer::Request&) {
    return broken->load() ? HttpServer::Response(502, "bad gateway")
                          : HttpServer::Response(200, CompanyPage(2));
  });
  search_.AddEngine(SiteEngine(1, "/list_(PAGENUM).htm", 1));
  search_.LoadCategory(5);
  ASSERT_EQ(search_.Start(), StartOutcome::Started);
  ASSERT_TRUE(search_.RunToEnd(30s));
  ASSERT_EQ(Failures().size(), 1U);
  EXPECT_EQ(search_.StoredNames(), (std::vector<std::string>{"公司1", "公司3"}));

  broken->store(false);
  const std::size_t listRequests = RequestsFor("/list_1.htm");
  search_.LoadCategory(5);
  // RetryFailed fetches only the listed pages. The list page is not asked for again, and the
  // engine's state and pages done stay as they were, while its result count takes in the recovered
  // record.
  ASSERT_EQ(search_.Start(SearchMode::RetryFailed), StartOutcome::Started);
  ASSERT_TRUE(search_.RunToEnd(30s));
  EXPECT_EQ(search_.StoredNames(), Names(1, 3));
  EXPECT_TRUE(Failures().empty());
  // Just the failed page was fetched; the finished engine stays finished where it was.
  EXPECT_EQ(RequestsFor("/list_1.htm"), listRequests);
  EXPECT_EQ(EngineInt(1, "zt"), store::kStateFinished);
  EXPECT_EQ(EngineInt(1, "wcpage"), 1);
  EXPECT_EQ(EngineInt(1, "resultcount"), 3);

  // Nothing is left to fetch again.
  search_.LoadCategory(5);
  EXPECT_EQ(search_.Start(SearchMode::RetryFailed), StartOutcome::NothingToSearch);
}

TEST_F(FlakySite, AListPageThatKeepsFailingLeavesTheEngineToResumeThere) {
  Serve("/list_1.htm", ListPage(1, 2), FirstAnswer::Page);
  // list_2 never answers, so the engine must stop before list_3 rather than skip past it.
  ServeAlwaysFailing("/list_2.htm");
  Serve("/list_3.htm", ListPage(3, 3), FirstAnswer::Page);
  for (int n = 1; n <= 3; ++n) {
    Serve("/c" + std::to_string(n) + ".htm", CompanyPage(n), FirstAnswer::Page);
  }
  search_.AddEngine(SiteEngine(1, "/list_(PAGENUM).htm", 3));
  // An engine whose site cannot be reached at all is not done either.
  store::Engine unreachable = SiteEngine(2, "/x_(PAGENUM).htm", 30);
  // A port with nothing listening, so every connection attempt is refused.
  unreachable.tableurl =
      "http://127.0.0.1:" + std::to_string(test::ClosedLoopbackPort()) + "/list_(PAGENUM).htm";
  search_.AddEngine(unreachable);
  search_.LoadCategory(5);

  ASSERT_EQ(search_.Start(), StartOutcome::Started);
  ASSERT_TRUE(search_.RunToEnd(30s));
  EXPECT_EQ(search_.StoredNames(), Names(1, 2));
  EXPECT_EQ(RequestsFor("/list_3.htm"), 0U);
  // A failed list page leaves the engine paused at the last list page done, 1 here; the
  // unreachable engine is paused at 0.
  EXPECT_EQ(EngineInt(1, "zt"), store::kStatePaused);
  EXPECT_EQ(EngineInt(1, "wcpage"), 1);
  EXPECT_EQ(EngineInt(2, "zt"), store::kStatePaused);
  EXPECT_EQ(EngineInt(2, "wcpage"), 0);
  std::vector<std::string> unreachableTold = search_.observer.unreachable;
  // Sorted because the two engines report in no fixed order. Each note carries the HTTP status or
  // the connection error, then a count.
  std::sort(unreachableTold.begin(), unreachableTold.end());
  EXPECT_EQ(unreachableTold,
            (std::vector<std::string>{"0 HTTP 500 2", "1 Couldn't connect to server 1"}));
  const std::vector<store::FailedPage> failures = Failures();
  ASSERT_EQ(failures.size(), 2U);
  EXPECT_EQ(failures[0].kind, store::FailedPageKind::List);
  EXPECT_EQ(failures[0].address, server_.Url("/list_2.htm"));
  EXPECT_EQ(failures[1].engineId, 2);

  // The next search resumes at the page that failed and finishes once it answers; the page
  // is off the list then.
  Serve("/list_2.htm", ListPage(2, 3), FirstAnswer::Page);
  search_.LoadCategory(5);
  ASSERT_EQ(search_.Start(), StartOutcome::Started);
  ASSERT_TRUE(search_.RunToEnd(30s));
  EXPECT_EQ(search_.StoredNames(), Names(1, 3));
  // list_1 was fetched once across both searches, so the resume starts at list_2. Its failed-page
  // entry goes once it answers, while engine 2's entry stays.
  EXPECT_EQ(RequestsFor("/list_1.htm"), 1U);
  EXPECT_EQ(EngineInt(1, "zt"), store::kStateFinished);
  ASSERT_EQ(Failures().size(), 1U);
  EXPECT_EQ(Failures()[0].engineId, 2);
}

TEST_F(FlakySite, NoMoreRequestsToAHostAtATimeThanAllowed) {
  auto running = std::make_shared<std::atomic<int>>(0);
  auto most = std::make_shared<std::atomic<int>>(0);
  server_.Route("/list_1.htm", [](const HttpServer::Request&) {
    return HttpServer::Response(200, ListPage(1, 12));
  });
  for (int n = 1; n <= 12; ++n) {
    server_.RouteStream(
        "/c" + std::to_string(n) + ".htm",
        [running, most, n](const HttpServer::Request&, HttpServer::Connection& connection) {
          // Each handler counts itself in, raises most to the highest count seen through a
          // compare-and-swap loop, and pauses 50 ms so that requests the limit allows really
          // overlap.
          const int now = running->fetch_add(1) + 1;
          int seen = most->load();
          while (now > seen && !most->compare_exchange_weak(seen, now)) {
          }
          connection.Pause(50ms);
          running->fetch_sub(1);
          connection.Send(HttpServer::Response(200, CompanyPage(n)));
        });
  }
  search_.settings.hosts.connections = 2;
  search_.AddEngine(SiteEngine(1, "/list_(PAGENUM).htm", 1));
  search_.LoadCategory(5);
  ASSERT_EQ(search_.Start(), StartOutcome::Started);
  ASSERT_TRUE(search_.RunToEnd(30s));
  EXPECT_EQ(search_.StoredNames(), Names(1, 12));
  // Exactly 2 shows the limit both held and was reached.
  EXPECT_EQ(most->load(), 2);
}

TEST_F(FlakySite, AHostThatFailsManyTimesInARowRestsThenRecovers) {
  // The first twelve company requests fail whichever page they are for, making a long run of
  // failures on one host.
  auto failuresLeft = std::make_shared<std::atomic<int>>(12);
  server_.Route("/list_1.htm", [](const HttpServer::Request&) {
    return HttpServer::Response(200, ListPage(1, 6));
  });
  for (int n = 1; n <= 6; ++n) {
    server_.Route("/c" + std::to_string(n) + ".htm", [failuresLeft, n](const HttpServer::Request&) {
      return failuresLeft->fetch_sub(1) > 0 ? HttpServer::Response(500, "down")
                                            : HttpServer::Response(200, CompanyPage(n));
    });
  }
  search_.settings.hosts.rest = 300ms;
  // Five retries let each page outlast its share of the failures, so no page ends on the failed
  // list. The 300 ms rest keeps the pause short.
  search_.settings.retry.retries = 5;
  search_.AddEngine(SiteEngine(1, "/list_(PAGENUM).htm", 1));
  search_.LoadCategory(5);
  ASSERT_EQ(search_.Start(), StartOutcome::Started);
  ASSERT_TRUE(search_.RunToEnd(30s));
  EXPECT_EQ(search_.StoredNames(), Names(1, 6));
  // The resting host is reported exactly once.
  EXPECT_EQ(search_.observer.restingHosts,
            std::vector<std::string>{HostOfAddress(server_.Url("/"))});
  EXPECT_TRUE(Failures().empty());
}

TEST_F(FlakySite, PagesWithoutAnyValueInARowAreToldOnce) {
  server_.Route("/list_1.htm", [](const HttpServer::Request&) {
    return HttpServer::Response(200, ListPage(1, 25));
  });
  for (int n = 1; n <= 25; ++n) {
    server_.Route("/c" + std::to_string(n) + ".htm", [](const HttpServer::Request&) {
      // The body has no h1, so the name pattern finds nothing on any of the 25 pages.
      return HttpServer::Response(200, "<html>请输入验证码</html>");
    });
  }
  search_.AddEngine(SiteEngine(1, "/list_(PAGENUM).htm", 1));
  search_.LoadCategory(5);
  ASSERT_EQ(search_.Start(), StartOutcome::Started);
  ASSERT_TRUE(search_.RunToEnd(30s));
  // One report covers the whole run of blank pages rather than one per page.
  EXPECT_EQ(search_.observer.blankPageEngines, std::vector<int>{0});
}

}  // namespace
}  // namespace qorvane::harvest
