/*
 * Builds an InstallConfig from qorvane.ini in appDir. Each field is read from its section and key,
 * with the struct's default as the fallback.
 */
#include "store/InstallConfig.h"

#include "store/IniFile.h"

namespace qorvane::store {

InstallConfig LoadInstallConfig(const std::string& appDir) {
  IniFile ini;
  // Load's result is not checked: a missing file leaves the IniFile empty, so every Get below
  // gives back its fallback.
  ini.Load(appDir + kInstallConfigFile);
  InstallConfig config;
  // The field's current value, its default, is the fallback, so a missing key keeps the default,
  // while a key written with an empty value replaces it with an empty text.
  const auto read = [&](const char* section, const char* key, std::string& value) {
    value = ini.Get(section, key, value);
  };
  read("cipher", "EngineFieldKey", config.engineFieldKey);
  read("cipher", "CaptionKey", config.captionKey);
  read("cipher", "ServiceKey", config.serviceKey);
  read("update", "Server", config.updateServer);
  read("update", "ProductCode", config.updateProductCode);
  read("network", "ProbeAddress", config.probeAddress);
  read("network", "SecondProbeAddress", config.secondProbeAddress);
  read("maker", "Site", config.makerSite);
  read("maker", "Contact", config.makerContact);
  read("programs", "DataUpdate", config.dataUpdateProgram);
  read("programs", "Updater", config.updaterProgram);
  read("programs", "Companion", config.companionProgram);
  read("mail", "SystemHost", config.systemMailHost);
  read("mail", "SystemUser", config.systemMailUser);
  read("mail", "SystemPassword", config.systemMailPassword);
  read("mail", "SystemSender", config.systemMailSender);
  read("mail", "SystemPort", config.systemMailPort);
  read("mail", "SystemSecurity", config.systemMailSecurity);
  read("mail", "CaFile", config.mailCaFile);
  return config;
}

}  // namespace qorvane::store
