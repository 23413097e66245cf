/*
 * Drives whole searches against a local HttpServer and checks what ends up in the stores, the
 * observer and the server's request log. Most tests use the Directory fixture: its constructor
 * routes three list pages and eight company pages, and DirectoryEngine builds an engine that
 * points at them. Each test adds engines to the SearchFixture, loads category 5, calls Start and
 * then RunToEnd or RunUntil, in that order. ServeWhenReleased and the stream routes hold answers
 * back on an atomic flag, so a test can stop, save or resume in the middle of a search. The
 * KeywordSearch tests build their own server and fixture for keyword mode.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

#include "base/Cp936.h"
#include "harvest/search/SearchFixture.h"
#include "store/InstallConfig.h"
#include "support/HttpServer.h"
#include "support/TempDir.h"

namespace qorvane::harvest {
namespace {

using test::HttpServer;

// Pages are served as CP936 bytes, so every Chinese test string passes through here before the
// server sends it, while stored names are compared in UTF-8.
std::string Gb(const std::string& utf8) {
  return text::Utf8ToCp936(utf8);
}

// The name 公司n sits in <h1> and the telephone 010-n follows 电话：, which fits the ComName and ComTel
// patterns of DirectoryEngine; e.g. n=4 gives the name 公司4 and the tel 010-4.
std::string CompanyPage(int n) {
  return Gb("<html><h1>公司" + std::to_string(n) + "</h1><p>电话：010-" + std::to_string(n) +
            "</p></html>");
}

// Links go in exactly as written, so a link repeated in the vector is repeated on the page.
std::string ListPage(const std::vector<std::string>& links) {
  std::string page = "<html><ul>";
  for (const std::string& link : links) {
    page += "<li><a href=\"" + link + "\">x</a></li>";
  }
  return page + "</ul></html>";
}

// A directory of three list pages and eight companies, with a duplicate link on one page, one
// repeated on the next page, and a news link the engine excludes.
class Directory : public ::testing::Test {
 protected:
  Directory() {
    // c1 appears twice on page 1 and c3 again on page 2, so the engine must filter out both
    // repeats to store exactly eight records.
    ServeList(1, {"c1.htm", "c2.htm", "c3.htm", "c1.htm"});
    ServeList(2, {"c4.htm", "c5.htm", "c6.htm", "c3.htm"});
    ServeList(3, {"c7.htm", "c8.htm", "news/n1.htm"});
    for (int n = 1; n <= 8; ++n) {
      // n is captured by value, so each route answers with its own company.
      server_.Route("/c" + std::to_string(n) + ".htm", [n](const HttpServer::Request&) {
        return HttpServer::Response(200, CompanyPage(n));
      });
    }
    // This page would add 公司99, but AllNames leaves it out and the request count in the first test
    // has no room for it, so it must never be fetched.
    server_.Route("/news/n1.htm", [](const HttpServer::Request&) {
      return HttpServer::Response(200, CompanyPage(99));
    });
  }

  void ServeList(int page, const std::vector<std::string>& links) {
    // The body is built once and copied into the handler, so the route keeps answering after this
    // call returns.
    const std::string body = ListPage(links);
    server_.Route("/list_" + std::to_string(page) + ".htm",
                  [body](const HttpServer::Request&) { return HttpServer::Response(200, body); });
  }

  // Holds the page's answer back while hang is set.
  void ServeWhenReleased(const std::string& path, const std::string& body,
                         const std::atomic<bool>& hang) {
    // hang is captured by reference, so the flag must outlive any request to path that can still
    // be in the loop. Each 20 ms Pause rechecks the flag, and once Pause reports false the handler
    // returns without answering.
    server_.RouteStream(
        path, [&hang, body](const HttpServer::Request&, HttpServer::Connection& connection) {
          while (hang.load()) {
            if (!connection.Pause(std::chrono::milliseconds(20))) {
              return;
            }
          }
          connection.Send(HttpServer::Response(200, body));
        });
  }

  // (PAGENUM) in tableurl becomes the page number, giving /list_1.htm to /list_3.htm for PAGECOUNT
  // 3. The /news/ part of the template is what keeps news/n1.htm out. DQ is 5, the same number
  // every test passes to LoadCategory.
  store::Engine DirectoryEngine(int id) const {
    store::Engine engine;
    engine.ID = id;
    engine.NAME = "目录" + std::to_string(id);
    engine.DQ = 5;
    engine.tableurl = server_.Url("/list_(PAGENUM).htm");
    engine.TABLETEMPLATE = "href=\"([^\"]+)\"$N$/news/||(ID)";
    engine.PAGECOUNT = 3;
    engine.ComName = "<h1>(.*?)</h1>";
    engine.ComTel = "电话：(.*?)</p>";
    return engine;
  }

  // Gives the eight names in sorted order, the form StoredNames is compared in; 公司1 to 公司8 sort by
  // their last digit.
  std::vector<std::string> AllNames() const {
    std::vector<std::string> names;
    for (int n = 1; n <= 8; ++n) {
      names.push_back("公司" + std::to_string(n));
    }
    return names;
  }

  // Reads the named column of the engine row with this id from the main store, taking the first
  // field of the first row.
  std::int64_t StoredEngineInt(int id, const std::string& column) {
    return search_.stores.Stores()
        .OpenMainQuery("select " + column + " from engine where id=" + std::to_string(id))
        .Int(0);
  }

  // Declared before search_, so it is destroyed after search_ and outlives it.
  HttpServer server_;
  test::SearchFixture search_;
};

// wcpage 3 and pages (3,3) show that every list page was counted, and resultcount 8 shows that c1
// and c3 were counted once despite their repeats.
TEST_F(Directory, AFullSearchStoresEveryRecordOnceAndTheEngineProgress) {
  search_.AddEngine(DirectoryEngine(1));
  search_.LoadCategory(5);
  ASSERT_EQ(search_.Start(), StartOutcome::Started);
  ASSERT_TRUE(search_.RunToEnd());
  EXPECT_EQ(search_.StoredNames(), AllNames());
  EXPECT_EQ(StoredEngineInt(1, "zt"), store::kStateFinished);
  EXPECT_EQ(StoredEngineInt(1, "wcpage"), 3);
  EXPECT_EQ(StoredEngineInt(1, "resultcount"), 8);
  EXPECT_EQ(search_.observer.engineStates.at(0), EngineSearchState::Finished);
  EXPECT_EQ(search_.observer.pages.at(0), std::make_pair(3, 3));
  EXPECT_EQ(search_.observer.found, 8);
  EXPECT_EQ(search_.observer.endReason, SearchEndReason::AllEnginesDone);
  EXPECT_TRUE(search_.observer.idle);
  // notefrom holds the full address of the page the record came from, and engineid holds the
  // engine that found it.
  const auto tel = search_.stores.Stores().OpenCompanyQuery(
      "select tel, notefrom, engineid from cominfo where name='公司4'");
  EXPECT_EQ(tel.Text("tel"), "010-4");
  EXPECT_EQ(tel.Text("notefrom"), server_.Url("/c4.htm"));
  EXPECT_EQ(tel.Int("engineid"), 1);
  // Each list page was fetched once, whether ahead of its turn or in it.
  EXPECT_EQ(server_.Requests().size(), 3U + 8U);
}

// With autoSaveCount 3, a save falls due while c8 hangs. At least two clears and fewer than eight
// records left in results show that saves emptied the in-memory list, while the stored names still
// hold each company exactly once.
TEST_F(Directory, AutomaticSavesInTheMiddleLoseAndRepeatNothing) {
  // The last company page waits until an automatic save has run, so the search cannot end
  // before one is due.
  std::atomic<bool> hang{true};
  ServeWhenReleased("/c8.htm", CompanyPage(8), hang);
  search_.settings.autoSaveCount = 3;
  search_.AddEngine(DirectoryEngine(1));
  search_.LoadCategory(5);
  ASSERT_EQ(search_.Start(), StartOutcome::Started);
  // Returns once the observer has counted a save; releasing c8 after that lets the search finish.
  ASSERT_TRUE(search_.RunUntil([&] { return search_.observer.intermediateSaves >= 1; }));
  hang = false;
  ASSERT_TRUE(search_.RunToEnd());
  EXPECT_EQ(search_.StoredNames(), AllNames());
  EXPECT_GE(search_.observer.intermediateSaves, 1);
  EXPECT_GE(search_.observer.clears, 2);
  EXPECT_LT(search_.results.Count(), 8U);
}

// The stop leaves the engine paused at wcpage 1, so the resumed run starts at page 2 and stores c4
// to c8.
TEST_F(Directory, StopWhileAListPageHangsThenResumeHarvestsTheRest) {
  std::atomic<bool> hang{true};
  // Links handed out before a stop are forgotten by it, so this page repeats none.
  const std::string second = ListPage({"c4.htm", "c5.htm", "c6.htm"});
  ServeWhenReleased("/list_2.htm", second, hang);
  search_.AddEngine(DirectoryEngine(1));
  search_.LoadCategory(5);
  ASSERT_EQ(search_.Start(), StartOutcome::Started);
  // Waits until page 1 is done and page 2 has been asked for, so the stop lands while page 2's
  // answer is held back.
  ASSERT_TRUE(search_.RunUntil([&] {
    const auto requests = server_.Requests();
    return search_.engines.Rows()[0].engine.wcpage == 1 &&
           std::any_of(requests.begin(), requests.end(),
                       [](const auto& request) { return request.Path() == "/list_2.htm"; });
  }));
  search_.controller.Stop();
  EXPECT_FALSE(search_.controller.IsRunning());
  EXPECT_EQ(search_.observer.engineStates.at(0), EngineSearchState::Paused);
  EXPECT_EQ(search_.observer.endReason, SearchEndReason::StoppedByUser);
  EXPECT_EQ(StoredEngineInt(1, "zt"), store::kStatePaused);
  EXPECT_EQ(StoredEngineInt(1, "wcpage"), 1);
  // Only c1 to c3 from page 1 have been stored, and the stop keeps them.
  EXPECT_EQ(search_.StoredCount(), 3);

  // Released before the second Start, so the resumed fetch of page 2 gets its answer.
  hang = false;
  ASSERT_EQ(search_.Start(), StartOutcome::Started);
  ASSERT_TRUE(search_.RunToEnd());
  EXPECT_EQ(search_.StoredNames(), AllNames());
  EXPECT_EQ(StoredEngineInt(1, "zt"), store::kStateFinished);
}

// Engine 1 is already finished and engine 2 is unchecked, so Start refuses with NothingToSearch
// before any request is sent.
TEST_F(Directory, NothingToSearchWhenNoCheckedEngineIsLeft) {
  store::Engine finished = DirectoryEngine(1);
  finished.zt = store::kStateFinished;
  search_.AddEngine(finished);
  search_.AddEngine(DirectoryEngine(2));
  search_.LoadCategory(5);
  search_.engines.Rows()[1].checked = false;
  EXPECT_EQ(search_.Start(), StartOutcome::NothingToSearch);
  EXPECT_FALSE(search_.controller.IsRunning());
  EXPECT_EQ(server_.Requests().size(), 0U);
}

// With the option on, the observer receives the configured index 2 once the only engine finishes.
TEST_F(Directory, TheLastEngineEndsTheSearchAndAsksForTheAfterSearchAction) {
  search_.settings.afterSearchActionOn = true;
  search_.settings.afterSearchActionIndex = 2;
  search_.AddEngine(DirectoryEngine(1));
  search_.LoadCategory(5);
  ASSERT_EQ(search_.Start(), StartOutcome::Started);
  ASSERT_TRUE(search_.RunToEnd());
  EXPECT_EQ(search_.observer.afterAction, 2);
}

// Duplicates are traced by their link text as it stands on the page, c1.htm and c3.htm.
TEST_F(Directory, DebugModeTracesPagesAndDuplicates) {
  search_.debugMode = true;
  search_.AddEngine(DirectoryEngine(1));
  search_.LoadCategory(5);
  ASSERT_EQ(search_.Start(), StartOutcome::Started);
  ASSERT_TRUE(search_.RunToEnd());
  const auto& log = search_.observer.log;
  const auto has = [&](const std::string& line) {
    return std::find(log.begin(), log.end(), line) != log.end();
  };
  EXPECT_TRUE(has("列表页面：" + server_.Url("/list_1.htm")));
  EXPECT_TRUE(has("过滤重复：c1.htm"));
  EXPECT_TRUE(has("过滤重复：c3.htm"));
  // A fetched company page is traced by its address and the size of its text (UTF-8), not
  // by the whole text.
  const std::string text = "<html><h1>公司2</h1><p>电话：010-2</p></html>";
  // The served page is CP936, where each Chinese character takes two bytes, while its UTF-8 form
  // takes three, so only the UTF-8 count passes here.
  EXPECT_TRUE(
      has("匹配的页面：" + server_.Url("/c2.htm") + " (" + std::to_string(text.size()) + " 字节)"));
}

// Engine 2's list at /b/ links the same texts as engine 1's list, yet it must store 公司11 and 公司12.
// Engine 3 repeats engine 1's directory and must still store all eight, so duplicate filtering is
// per engine and per page address.
TEST_F(Directory, TheSameLinkTextInAnotherFolderOrEngineIsAnotherPage) {
  // A second directory of the site names its company pages like the first one.
  server_.Route("/b/list_1.htm", [](const HttpServer::Request&) {
    return HttpServer::Response(200, ListPage({"c1.htm", "c2.htm", "c1.htm"}));
  });
  for (int n = 1; n <= 2; ++n) {
    server_.Route("/b/c" + std::to_string(n) + ".htm", [n](const HttpServer::Request&) {
      return HttpServer::Response(200, CompanyPage(10 + n));
    });
  }
  // A save every two records runs several times while the three engines are under way, so the
  // per-engine counts must also hold across saves.
  search_.settings.autoSaveCount = 2;
  search_.AddEngine(DirectoryEngine(1));
  store::Engine second = DirectoryEngine(2);
  second.tableurl = server_.Url("/b/list_(PAGENUM).htm");
  second.PAGECOUNT = 1;
  search_.AddEngine(second);
  // The same directory once more, as another engine: it stores records of its own.
  search_.AddEngine(DirectoryEngine(3));
  search_.LoadCategory(5);
  ASSERT_EQ(search_.Start(), StartOutcome::Started);
  ASSERT_TRUE(search_.RunToEnd());
  // Engines 1 and 3 share every address, yet each stores its own eight records.
  for (const int id : {1, 3}) {
    EXPECT_EQ(
        search_.stores.Stores()
            .OpenCompanyQuery("select count(*) from cominfo where engineid=" + std::to_string(id))
            .Int(0),
        8)
        << id;
  }
  const auto secondNames = search_.stores.Stores().OpenCompanyQuery(
      "select group_concat(name, ',') from (select name from cominfo where engineid=2 order by "
      "name)");
  // The repeated c1.htm on /b/list_1.htm still yields a single 公司11.
  EXPECT_EQ(secondNames.Text(0), "公司11,公司12");
}

// Engine 2's list serves pages that never end, never answer, exceed the page cap, hold stray bytes
// or trickle in byte by byte, plus one page that makes a name pattern backtrack. Each of these may
// cost at most its own record, engine 1 still stores all eight, and engine 2 still finishes.
TEST_F(Directory, HostilePagesCostOnlyThemselves) {
  const std::string named = "<h1>名字</h1>";
  server_.Route("/h/list_1.htm", [](const HttpServer::Request&) {
    return HttpServer::Response(
        200, ListPage({"endless.htm", "silent.htm", "huge.htm", "bytes.htm", "slow.htm"}));
  });
  server_.RouteStream(
      "/h/endless.htm", [](const HttpServer::Request&, HttpServer::Connection& connection) {
        // Sends a raw header with Connection: close and no length, then filler until Send fails,
        // so the body has no end of its own.
        connection.Send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + Gb("<h1>无尽</h1>"));
        const std::string filler(64 * 1024, 'x');
        while (connection.Send(filler)) {
        }
      });
  // Never answers, so the 5 s timeout drops this page and no name from it is expected.
  server_.RouteStream("/h/silent.htm",
                      [](const HttpServer::Request&, HttpServer::Connection& connection) {
                        connection.HoldUntilClosed();
                      });
  server_.Route("/h/huge.htm", [](const HttpServer::Request&) {
    // A 20 MB body against a 4 MB page cap; 巨大 is still expected because its <h1> comes first.
    return HttpServer::Response(200, Gb("<h1>巨大</h1>") + std::string(20 * 1024 * 1024, 'y'));
  });
  server_.Route("/h/bytes.htm", [](const HttpServer::Request&) {
    // The expected name 乱码€ followed by one U+FFFD shows \x80 read as the euro sign and \xFF
    // replaced.
    return HttpServer::Response(200, "\xFF\xFE\x81<h1>" + Gb("乱码") + "\x80\xFF</h1>\x00\x01");
  });
  server_.RouteStream("/h/slow.htm", [](const HttpServer::Request&,
                                        HttpServer::Connection& connection) {
    connection.Send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
    for (const char c : Gb("<h1>慢</h1>")) {
      // Sends one byte, then waits 30 ms, and stops early once either call reports false; the name
      // 慢 must still arrive whole within the timeout.
      if (!connection.Send(std::string(1, c)) || !connection.Pause(std::chrono::milliseconds(30))) {
        return;
      }
    }
  });
  // A pattern that backtracks without end on these pages counts as no match.
  server_.Route("/h/list_2.htm", [](const HttpServer::Request&) {
    return HttpServer::Response(200, ListPage({"cat.htm"}));
  });
  server_.Route("/h/cat.htm", [](const HttpServer::Request&) {
    // There is no </h1> for the lazy pattern, and the final b keeps ((a+)+)$ from matching, so
    // nothing from this page is stored.
    return HttpServer::Response(200, "<h1>" + std::string(40000, 'a') + "b");
  });
  // Long enough for the 20 MB page under the sanitizers; the silent page waits it out.
  search_.settings.fetch.timeoutSeconds = 5;
  search_.settings.fetch.pageCap = 4 * 1024 * 1024;
  search_.AddEngine(DirectoryEngine(1));
  store::Engine hostile = DirectoryEngine(2);
  hostile.tableurl = server_.Url("/h/list_(PAGENUM).htm");
  hostile.PAGECOUNT = 2;
  hostile.ComName = "<h1>(.*?)</h1>||<h1>((a+)+)$";
  search_.AddEngine(hostile);
  search_.LoadCategory(5);
  ASSERT_EQ(search_.Start(), StartOutcome::Started);
  // A 60 s limit leaves room for the timeouts of the silent page and the slow one.
  ASSERT_TRUE(search_.RunToEnd(std::chrono::seconds(60)));
  std::vector<std::string> expected = AllNames();
  for (const char* name : {"无尽", "巨大", "慢"}) {
    expected.emplace_back(name);
  }
  expected.emplace_back("乱码€\xEF\xBF\xBD");  // 0x80 is the euro sign in CP936
  // StoredNames is compared in sorted order, so the added names must be sorted in with the eight.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(search_.StoredNames(), expected);
  EXPECT_EQ(StoredEngineInt(2, "zt"), store::kStateFinished);
}

// The s suffix keeps the embedded NUL in the literal. NUL and \x01 vanish from the name and \x02
// from the telephone, while the tab stays.
TEST_F(Directory, ControlBytesOfAPageAreNotStored) {
  using namespace std::string_literals;
  server_.Route("/b/list_1.htm", [](const HttpServer::Request&) {
    return HttpServer::Response(200, ListPage({"c.htm"}));
  });
  server_.Route("/b/c.htm", [](const HttpServer::Request&) {
    return HttpServer::Response(200, Gb("<h1>控\x01\0制</h1><p>电话：1\x02\t2</p>"s));
  });
  store::Engine engine = DirectoryEngine(1);
  engine.tableurl = server_.Url("/b/list_(PAGENUM).htm");
  engine.PAGECOUNT = 1;
  search_.AddEngine(engine);
  search_.LoadCategory(5);
  ASSERT_EQ(search_.Start(), StartOutcome::Started);
  ASSERT_TRUE(search_.RunToEnd());
  EXPECT_EQ(search_.StoredNames(), std::vector<std::string>{"控制"});
  EXPECT_EQ(search_.stores.Stores().OpenCompanyQuery("select tel from cominfo").Text(0), "1\t2");
}

// The list page sets visit and each company page sets a seenN cookie; engine.cookie goes with
// every request, alongside the cookies already received.
TEST_F(Directory, CookiesOfAPageGoWithTheNextPagesAndReachTheFileWhenTheSearchEnds) {
  server_.Route("/k/list_1.htm", [](const HttpServer::Request&) {
    return HttpServer::Response(200, ListPage({"c1.htm", "c2.htm"}),
                                "Set-Cookie: visit=1; Path=/\r\n");
  });
  // The second cookie comes right after the first was written, so only the end writes it.
  for (int n = 1; n <= 2; ++n) {
    server_.Route("/k/c" + std::to_string(n) + ".htm", [n](const HttpServer::Request&) {
      return HttpServer::Response(200, CompanyPage(n),
                                  "Set-Cookie: seen" + std::to_string(n) + "=1; Path=/\r\n");
    });
  }
  // The fixture lives in its own scope, so its run and teardown are over before the server's
  // requests are examined.
  const test::TempDir dir;
  const std::string cookieFile = dir.File("cookies.txt");
  {
    test::SearchFixture search;
    search.settings.fetch.cookieJarFile = cookieFile;
    store::Engine engine = DirectoryEngine(1);
    engine.tableurl = server_.Url("/k/list_(PAGENUM).htm");
    engine.PAGECOUNT = 1;
    engine.cookie = "engine=1";
    search.AddEngine(engine);
    search.LoadCategory(5);
    ASSERT_EQ(search.Start(), StartOutcome::Started);
    ASSERT_TRUE(search.RunToEnd());
    EXPECT_EQ(search.StoredCount(), 2);
    // Written by the end of the search, while the window still holds the finished session.
    std::ifstream in(cookieFile);
    std::ostringstream file;
    file << in.rdbuf();
    // The jar is matched by its tab-separated name and value fields.
    for (const std::string cookie : {"\tvisit\t1", "\tseen1\t1", "\tseen2\t1"}) {
      EXPECT_NE(file.str().find(cookie), std::string::npos) << file.str();
    }
  }
  // The list page is requested before any cookie has been set, so only the engine's cookie goes
  // with it.
  EXPECT_EQ(server_.LastRequest("/k/list_1.htm").Header("Cookie"), "engine=1");
  for (const std::string page : {"/k/c1.htm", "/k/c2.htm"}) {
    // value_or turns a missing Cookie header into an empty string, so the finds below fail instead
    // of throwing.
    const std::string sent = server_.LastRequest(page).Header("Cookie").value_or("");
    EXPECT_NE(sent.find("engine=1"), std::string::npos) << page << ": " << sent;
    EXPECT_NE(sent.find("visit=1"), std::string::npos) << page << ": " << sent;
  }
}

// file, javascript in any letter case, data and mailto links must all be skipped without a
// request; only c1.htm is fetched.
TEST_F(Directory, LinksOfOtherSchemesAreNeverRequested) {
  server_.Route("/o/list_1.htm", [](const HttpServer::Request&) {
    return HttpServer::Response(
        200,
        ListPage({"file:///nothing.invalid/c.htm", "javascript:go('c2.htm')", "JavaScript:void(0)",
                  "data:text/html,c.htm", "mailto:sales@example.com", "c1.htm"}));
  });
  server_.Route("/o/c1.htm", [](const HttpServer::Request&) {
    return HttpServer::Response(200, CompanyPage(1));
  });
  store::Engine engine = DirectoryEngine(1);
  engine.tableurl = server_.Url("/o/list_(PAGENUM).htm");
  engine.PAGECOUNT = 1;
  search_.AddEngine(engine);
  search_.LoadCategory(5);
  ASSERT_EQ(search_.Start(), StartOutcome::Started);
  ASSERT_TRUE(search_.RunToEnd());
  EXPECT_EQ(search_.StoredNames(), std::vector<std::string>{"公司1"});
  // Every request target must be the list or c1, so none of the other links led to a fetch.
  for (const auto& request : server_.Requests()) {
    EXPECT_TRUE(request.target == "/o/list_1.htm" || request.target == "/o/c1.htm")
        << request.target;
  }
}

// Both lists link the same non-ASCII path. The routes answer only its percent-encoded bytes in the
// list's own encoding: the CP936 list for engine 1 and the plain one for engine 2.
TEST_F(Directory, NonAsciiLinksAreRequestedInTheSiteEncoding) {
  server_.Route("/g/list_1.htm", [](const HttpServer::Request&) {
    return HttpServer::Response(200, Gb(ListPage({"/公司/1.htm"})));
  });
  server_.Route("/u/list_1.htm", [](const HttpServer::Request&) {
    return HttpServer::Response(200, ListPage({"/公司/2.htm"}));
  });
  server_.Route("/%B9%AB%CB%BE/1.htm", [](const HttpServer::Request&) {
    return HttpServer::Response(200, CompanyPage(1));
  });
  server_.Route("/%E5%85%AC%E5%8F%B8/2.htm", [](const HttpServer::Request&) {
    // Served without Gb, because this engine's site is read as UTF-8.
    return HttpServer::Response(200, "<h1>公司2</h1><p>电话：010-2</p>");
  });
  for (const int bm : {0, 1}) {
    store::Engine engine = DirectoryEngine(bm + 1);
    engine.bm = bm;
    engine.refererbz = bm == 1;  // each encoding on one of the two fetch methods
    engine.tableurl = server_.Url(bm == 0 ? "/g/list_(PAGENUM).htm" : "/u/list_(PAGENUM).htm");
    engine.PAGECOUNT = 1;
    search_.AddEngine(engine);
  }
  search_.LoadCategory(5);
  ASSERT_EQ(search_.Start(), StartOutcome::Started);
  ASSERT_TRUE(search_.RunToEnd());
  EXPECT_EQ(search_.StoredNames(), (std::vector<std::string>{"公司1", "公司2"}));
}

// kKeywordHint and a blank keyword both give NeedKeyword. The accepted keyword is trimmed, and 共2页
// on page one raises the page count from 1 to 2, so kw_2 is also fetched.
TEST(KeywordSearch, SubstitutesTheKeywordAndFindsThePageCountOnPageOne) {
  HttpServer server;
  const auto keywordPage = [](int page) {
    return [page](const HttpServer::Request& request) {
      // Answers 404 unless the target holds this exact percent-encoded keyword, so storing both
      // companies proves (KEY2) was replaced by it.
      if (request.target.find("kw=%BB%FA%D0%B5") == std::string::npos) {
        return HttpServer::Response(404, "wrong keyword");
      }
      return HttpServer::Response(200,
                                  ListPage({"k" + std::to_string(page) + ".htm"}) + Gb("共2页"));
    };
  };
  server.Route("/kw_1.htm", keywordPage(1));
  server.Route("/kw_2.htm", keywordPage(2));
  server.Route("/k1.htm", [](const HttpServer::Request&) {
    return HttpServer::Response(200, CompanyPage(1));
  });
  server.Route("/k2.htm", [](const HttpServer::Request&) {
    return HttpServer::Response(200, CompanyPage(2));
  });
  test::SearchFixture search;
  search.engines = store::EngineList(true);
  store::Engine engine;
  engine.ID = 7;
  engine.NAME = "关键字引擎";
  engine.tableurl = server.Url("/kw_(PAGENUM).htm?kw=(KEY2)");
  engine.TABLETEMPLATE = "href=\"([^\"]+)\"||(ID)";
  engine.PAGECOUNT = 1;
  // Matched on page one; its number 2 replaces PAGECOUNT 1 and ends up in the engine row's
  // pagecount.
  engine.pagecs = "共(\\d+)页";
  engine.ComName = "<h1>(.*?)</h1>";
  search.AddEngine(engine, 1);
  store::EngineSelection keywordEngines;
  keywordEngines.keywordList = true;
  // Reloaded as the keyword list after AddEngine, so the fixture's rows hold engine 7.
  search.engines.Load(search.stores.Stores(), keywordEngines, store::InstallConfig().engineFieldKey,
                      true);

  EXPECT_EQ(search.Start(SearchMode::Keyword, kKeywordHint), StartOutcome::NeedKeyword);
  EXPECT_EQ(search.Start(SearchMode::Keyword, "  "), StartOutcome::NeedKeyword);
  ASSERT_EQ(search.Start(SearchMode::Keyword, " 机械 "), StartOutcome::Started);
  ASSERT_TRUE(search.RunToEnd());
  EXPECT_EQ(search.lastKey, "机械");
  EXPECT_EQ(search.StoredNames(), (std::vector<std::string>{"公司1", "公司2"}));
  EXPECT_EQ(search.stores.Stores().OpenMainQuery("select pagecount from engine where id=7").Int(0),
            2);
}

// Both engines carry an unfinished search for 旧关键字 at page 2 of 4. With one search at a time,
// engine 8 never starts before the stop.
TEST(KeywordSearch, ANewKeywordPutsEnginesBackToWaitingEvenWhenStoppedBeforeTheirTurn) {
  HttpServer server;
  std::atomic<bool> hang{true};
  server.RouteStream("/hang_1.htm",
                     [&hang](const HttpServer::Request&, HttpServer::Connection& connection) {
                       // Never answers; it loops until the flag drops or Pause reports false.
                       while (hang.load() && connection.Pause(std::chrono::milliseconds(20))) {
                       }
                     });
  test::SearchFixture search;
  search.settings.maxSearch = 1;  // the second engine waits for the first
  search.engines = store::EngineList(true);
  for (const int id : {7, 8}) {
    store::Engine engine;
    engine.ID = id;
    engine.NAME = "关键字引擎" + std::to_string(id);
    engine.tableurl = server.Url("/hang_(PAGENUM).htm?kw=(KEY2)");
    engine.TABLETEMPLATE = "href=\"([^\"]+)\"||(ID)";
    engine.PAGECOUNT = 4;
    engine.wcpage = 2;
    engine.zt = store::kStateSearching;  // a search for the keyword before never ended
    search.AddEngine(engine, 1);
  }
  store::EngineSelection keywordEngines;
  keywordEngines.keywordList = true;
  search.engines.Load(search.stores.Stores(), keywordEngines, store::InstallConfig().engineFieldKey,
                      true);
  search.lastKey = "旧关键字";

  ASSERT_EQ(search.Start(SearchMode::Keyword, "机械"), StartOutcome::Started);
  // The first request means engine 7 is under way while engine 8 is still queued.
  ASSERT_TRUE(search.RunUntil([&] { return !server.Requests().empty(); }));
  search.controller.Stop();
  // Released after the stop, so the held handler leaves its loop.
  hang = false;

  EXPECT_EQ(search.observer.engineStates.at(0), EngineSearchState::Paused);
  EXPECT_EQ(search.observer.engineStates.at(1), EngineSearchState::Waiting);
  const store::Engine& waiting = search.engines.Rows()[1].engine;
  EXPECT_EQ(waiting.zt, store::kStateWaiting);
  // The new keyword reset engine 8's progress to wcpage 0 and PAGECOUNT 1, even though it never
  // ran after Start.
  EXPECT_EQ(waiting.wcpage, 0);
  EXPECT_EQ(waiting.PAGECOUNT, 1);
}

}  // namespace
}  // namespace qorvane::harvest
