#pragma once

// Installation constants read from "qorvane.ini" in AppDir. Every default equals the value
// of the shipped file, so a missing file or key behaves like the shipped one.

#include <string>

namespace qorvane::store {

inline constexpr const char* kInstallConfigFile = "qorvane.ini";

struct InstallConfig {
  std::string engineFieldKey = "7D3A91C4E25B8F06";
  std::string captionKey = "Qv#Caption-2026";
  std::string serviceKey = "Qv-Service-K1";
  // The update server; the default names no real host, so nothing is asked until an
  // installation names its server.
  std::string updateServer = "http://update.invalid/";
  std::string updateProductCode = "Vantrel";  // in the update server's paths
  // The network display's probes; like the update server, the defaults name no real host,
  // and the display is not run until an installation names its probes.
  std::string probeAddress = "http://probe.invalid/";
  std::string secondProbeAddress = "http://probe2.invalid/";
  std::string makerSite = "http://www.qorvane.example/";
  std::string makerContact = "support@qorvane.example";
  std::string dataUpdateProgram = "dataupdate";
  std::string updaterProgram = "update";
  std::string companionProgram = "qorvane-query";
  // The system mailbox; an empty host means the installation has none.
  std::string systemMailHost;
  std::string systemMailUser;
  std::string systemMailPassword;
  std::string systemMailSender;
  std::string systemMailPort = "25";
  std::string systemMailSecurity = "starttls";
  // Certificates trusted for mail servers besides the system's (a company's own CA).
  std::string mailCaFile;
};

InstallConfig LoadInstallConfig(const std::string& appDir);

}  // namespace qorvane::store
