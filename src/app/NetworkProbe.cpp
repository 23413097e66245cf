/*
 * Turns the stored settings into probe options and runs one probe. The address is first checked as
 * fetchable. A libcurl transfer with the library agent then requests it and keeps no page. The
 * HTTP status alone decides whether the computer counts as connected.
 */
#include "app/NetworkProbe.h"

#include "app/NetworkStatus.h"
#include "harvest/fetch/CurlTransfer.h"
#include "harvest/fetch/FetchAddress.h"
#include "harvest/fetch/InetFetch.h"
#include "store/Settings.h"

namespace qorvane::app {

ProbeOptions ProbeOptionsOf(const store::AppSettings& settings) {
  ProbeOptions options;
  options.timeoutSeconds = kProbeTimeoutSeconds;
  // A proxy that is switched on but has an empty address is ignored, so the probe connects
  // directly; the port goes through IntOr with 0 as its fallback.
  if (settings.proxyOn && !settings.proxyAddress.empty()) {
    options.proxyHost = settings.proxyAddress;
    options.proxyPort = store::IntOr(settings.proxyPort, 0);
  }
  return options;
}

bool ProbeConnected(const std::string& address, const ProbeOptions& options) {
  const auto target = harvest::FetchableAddress(address, harvest::SiteEncoding::Utf8);
  // An address that FetchableAddress rejects fails here, before any connection is tried.
  if (!target) {
    return false;
  }
  harvest::FetchOptions fetch;
  fetch.timeoutSeconds = options.timeoutSeconds;
  fetch.proxyHost = options.proxyHost;
  fetch.proxyPort = options.proxyPort;
  fetch.stop = options.stop;
  // Only the status line matters: the transfer ends at the first body byte.
  fetch.pageCap = 0;
  harvest::CurlTransfer transfer(fetch, /*systemProxy=*/false);
  transfer.SetAgent(harvest::kLibraryAgent);
  transfer.Run(*target);
  return IsConnectedAnswer(transfer.Status());
}

}  // namespace qorvane::app
