/*
 * Tests the online state that NetworkStatus derives from probe results, and tests ProbeConnected
 * against a local HttpServer. Each Report call takes one probe result and the target it came from,
 * and returns a ProbeReaction. The reaction says whether to try the fallback target, what state to
 * show, and whether to raise the connection-lost notice. IsConnectedAnswer decides which HTTP
 * statuses count as a working connection. The probe tests check redirects, the user agent, proxy
 * settings from AppSettings, addresses that are refused, and a stop flag that ends a probe waiting
 * on a silent peer.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/NetworkProbe.h"
#include "app/NetworkStatus.h"
#include "support/HttpServer.h"

namespace qorvane::app {
namespace {

using test::HttpServer;

TEST(NetworkStatus, StaysOnlineThroughTwoFailuresAndGoesOfflineWithOneNoticeAtTheThird) {
  NetworkStatus status;
  // A failure on the primary target asks for the fallback to be probed, and the shown state stays
  // unchanged.
  ProbeReaction first = status.Report(false, ProbeTarget::Primary);
  EXPECT_TRUE(first.probeFallback);
  EXPECT_FALSE(first.showOnline.has_value());
  ProbeReaction second = status.Report(false, ProbeTarget::Fallback);
  // A second failure, this time on the fallback, asks for nothing more; the status is still
  // online.
  EXPECT_FALSE(second.probeFallback) << "a failed fallback waits for the next tick";
  EXPECT_FALSE(second.showOnline.has_value());
  EXPECT_TRUE(status.Online());

  // The third failure in a row, whichever target it came from, shows offline and raises the
  // notice.
  const ProbeReaction third = status.Report(false, ProbeTarget::Primary);
  EXPECT_EQ(third.showOnline, false);
  EXPECT_TRUE(third.noticeConnectionLost);
  EXPECT_FALSE(status.Online());
  // Further failures keep showing offline without raising the notice again; failures 4 to 7 are
  // checked.
  for (int more = 0; more < 4; ++more) {
    const ProbeReaction further = status.Report(false, ProbeTarget::Primary);
    EXPECT_EQ(further.showOnline, false);
    EXPECT_FALSE(further.noticeConnectionLost) << "failure " << 4 + more;
  }
}

TEST(NetworkStatus, OneSuccessShowsOnlineAndStartsTheCountAgain) {
  NetworkStatus status;
  status.Report(false, ProbeTarget::Primary);
  status.Report(false, ProbeTarget::Fallback);
  // One success shows online and resets the failure count to 0.
  EXPECT_EQ(status.Report(true, ProbeTarget::Primary).showOnline, true);
  EXPECT_EQ(status.Failures(), 0);
  // Two failures after the success are not yet three in a row.
  status.Report(false, ProbeTarget::Primary);
  EXPECT_FALSE(status.Report(false, ProbeTarget::Fallback).showOnline.has_value());
  EXPECT_TRUE(status.Online());

  // Offline, back online, offline again: the notice comes again.
  EXPECT_TRUE(status.Report(false, ProbeTarget::Primary).noticeConnectionLost);
  EXPECT_EQ(status.Report(true, ProbeTarget::Fallback).showOnline, true);
  EXPECT_TRUE(status.Online());
  status.Report(false, ProbeTarget::Primary);
  status.Report(false, ProbeTarget::Fallback);
  EXPECT_TRUE(status.Report(false, ProbeTarget::Primary).noticeConnectionLost);
}

TEST(IsConnectedAnswer, OnlyOkAndFoundCount) {
  // Only 200 and 302 count as connected; 301, 303, 307 and all the other codes listed do not.
  for (const long status : {200L, 302L}) {
    EXPECT_TRUE(IsConnectedAnswer(status)) << status;
  }
  for (const long status : {0L, 201L, 204L, 301L, 303L, 304L, 307L, 404L, 500L}) {
    EXPECT_FALSE(IsConnectedAnswer(status)) << status;
  }
}

class NetworkProbeTest : public ::testing::Test {
 protected:
  NetworkProbeTest() {
    server_->Route("/ok",
                   [](const HttpServer::Request&) { return HttpServer::Response(200, "hi"); });
    // A request sent through an HTTP proxy names the full address, which is what this route
    // matches. It answers only when the probe went through the proxy.
    server_->Route("http://probe.invalid/ok", [](const HttpServer::Request&) {
      return HttpServer::Response(200, "through the proxy");
    });
    server_->Route("/moved", [](const HttpServer::Request&) {
      // The redirect points at port 1 on loopback; the probe must count the redirect as connected
      // without fetching its target.
      return HttpServer::Redirect("http://127.0.0.1:1/never-followed");
    });
  }
  std::unique_ptr<HttpServer> server_ = std::make_unique<HttpServer>();
  ProbeOptions options_;
};

TEST_F(NetworkProbeTest, CountsOkAndARedirectAsConnectedWithoutFollowingIt) {
  EXPECT_TRUE(ProbeConnected(server_->Url("/ok"), options_));
  EXPECT_TRUE(ProbeConnected(server_->Url("/moved"), options_));
  EXPECT_FALSE(ProbeConnected(server_->Url("/missing"), options_)) << "a 404 page";
  EXPECT_EQ(server_->Requests().size(), 3U);
}

TEST_F(NetworkProbeTest, SendsTheProgramsAgentAndGoesThroughTheProgramsProxy) {
  ProbeConnected(server_->Url("/ok"), options_);
  const std::string agent = server_->LastRequest("/ok").Header("User-Agent").value_or("");
  // The probe sends the program's user agent, which contains Mozilla/4.0.
  EXPECT_NE(agent.find("Mozilla/4.0"), std::string::npos) << agent;

  store::AppSettings settings;
  settings.proxyOn = true;
  settings.proxyAddress = "127.0.0.1";
  settings.proxyPort = std::to_string(server_->Port());
  // The .invalid name cannot resolve, so a success shows the probe used the proxy built from the
  // settings. With proxyOn false, no proxy host is set.
  const ProbeOptions proxied = ProbeOptionsOf(settings);
  EXPECT_TRUE(ProbeConnected("http://probe.invalid/ok", proxied));
  settings.proxyOn = false;
  EXPECT_TRUE(ProbeOptionsOf(settings).proxyHost.empty());
}

TEST_F(NetworkProbeTest, FailsOnceTheServerIsGoneAndForAddressesItMustNotFetch) {
  const std::string address = server_->Url("/ok");
  // Destroying the server closes its port, so a probe to the saved address must fail.
  server_.reset();
  EXPECT_FALSE(ProbeConnected(address, options_));
  // An empty address, a file address and a mailto address are each refused with false.
  for (const char* refused : {"", "file:///etc/hostname", "mailto:someone@qorvane.example"}) {
    EXPECT_FALSE(ProbeConnected(refused, options_)) << refused;
  }
}

TEST_F(NetworkProbeTest, AProbeThatGetsNoAnswerEndsWhenStopped) {
  server_->RouteStream("/silent", [](const HttpServer::Request&, HttpServer::Connection& peer) {
    peer.HoldUntilClosed();
  });
  // The stop flag is already set when the probe starts, so a route that never answers still gives
  // false instead of waiting.
  std::atomic<bool> stop{true};
  options_.stop = &stop;
  EXPECT_FALSE(ProbeConnected(server_->Url("/silent"), options_));
}

}  // namespace
}  // namespace qorvane::app
