/*
 * Backs the settings dialog without its window. FormOfSettings copies the values in memory into a
 * form, taking AutoSave and AutoStart from the store. CheckSettingsForm returns the first refused
 * field, for the dialog to focus. SaveSettingsForm writes the keys through the small Put helpers,
 * which keep each store key and its AppSettings member equal, and it reports only the autostart
 * entry's failure.
 */
#include "app/SettingsForm.h"

#include <string_view>

#include "app/AutostartEntry.h"
#include "app/SearchSchedule.h"
#include "base/Strings.h"
#include "store/Settings.h"

namespace qorvane::app {
namespace {

std::string Trimmed(const std::string& text) {
  // TrimControl's result is copied into a string so the trimmed text can be both checked and
  // stored.
  return std::string(text::TrimControl(text));
}

// Writes the key and the member that holds it in memory, in one step.
template <typename T>
void Put(const store::Stores& stores, std::string_view key, T& member, const T& value,
         const std::string& stored) {
  // The store is written before the member, so should WriteSetting throw, memory keeps its old
  // value.
  store::WriteSetting(stores, key, stored);
  member = value;
}

void PutNumber(const store::Stores& stores, std::string_view key, int& member, int value) {
  // The number is stored as its decimal text, for example 200 as "200".
  Put(stores, key, member, value, std::to_string(value));
}

void PutSwitch(const store::Stores& stores, std::string_view key, bool& member, bool value) {
  Put(stores, key, member, value, store::SwitchText(value));
}

void PutText(const store::Stores& stores, std::string_view key, std::string& member,
             const std::string& value) {
  Put(stores, key, member, value, value);
}

void PutTime(const store::Stores& stores, std::string_view key, store::TimeOfDay& member,
             store::TimeOfDay value) {
  Put(stores, key, member, value, store::FormatTimeOfDay(value));
}

}  // namespace

SettingsForm FormOfSettings(const store::AppSettings& settings, const store::Stores& stores) {
  SettingsForm form;
  form.maxThread = settings.maxThread;
  form.maxSearch = settings.maxSearch;
  form.searchTimeOut = settings.searchTimeOut;
  // The default "2" is used when there is no row, and IntOr also gives 2 for a stored value that
  // is no number.
  form.autoSaveIndex = store::IntOr(store::ReadSetting(stores, "AutoSave", "2"), 2);
  // A number outside the list saves never in a search: the dialog shows it as "不限制".
  if (form.autoSaveIndex < 0 || form.autoSaveIndex > 7) {
    // A stored 9 or -1 becomes 0, while 0 to 7 pass as they are.
    form.autoSaveIndex = 0;
  }
  form.maxPerPage = settings.maxPerPage;
  form.pauseOn = settings.pauseOn;
  form.pauseAfterRecords = settings.pauseAfterRecords;
  form.pauseSeconds = settings.pauseSeconds;
  form.hostConnections = settings.hostConnections;
  form.hostPauseMs = settings.hostPauseMs;
  form.proxyOn = settings.proxyOn;
  form.proxyAddress = settings.proxyAddress;
  form.proxyPort = settings.proxyPort;
  // AutoStart comes from the store, since SaveSettingsForm writes it there without touching any
  // member of settings.
  form.autoStart = store::IsOn(store::ReadSetting(stores, "AutoStart", "0"));
  form.afterSearchActionOn = settings.afterSearchActionOn;
  form.afterSearchActionIndex = settings.afterSearchActionIndex;
  form.taskAuto = settings.taskAuto;
  form.taskStartTime = settings.taskStartTime;
  form.taskAutoEnd = settings.taskAutoEnd;
  form.taskEndTime = settings.taskEndTime;
  form.taskDays = settings.taskDays;
  form.taskEngineIds = settings.taskEngineIds;
  return form;
}

std::optional<std::string> ProxyPortProblem(const std::string& port) {
  // Both tests are needed. The digit scan refuses any sign or space, whatever ParseInteger makes
  // of it, and the range refuses 0 and 65536; "8080" passes both.
  const auto number = text::ParseInteger(port);
  if (!number || *number < 1 || *number > 65535 ||
      port.find_first_not_of("0123456789") != std::string::npos) {
    return "代理服务器端口必须是1到65535之间的数字";
  }
  return std::nullopt;
}

std::optional<std::string> ProxyAddressProblem(const std::string& address) {
  // Bytes are read as unsigned char, so UTF-8 bytes of 0x80 and up pass; only space, ASCII control
  // characters and DEL are refused.
  for (const unsigned char c : address) {
    if (c <= 0x20 || c == 0x7f) {
      return "代理服务器地址不能含有空格或控制字符";
    }
  }
  return std::nullopt;
}

std::optional<SettingsProblem> CheckSettingsForm(const SettingsForm& form) {
  // The checks run in a fixed order and the first failure is returned, so one confirm reports at
  // most one problem.
  if (form.maxThread <= 0) {
    return SettingsProblem{SettingsField::MaxThread, "搜索时的最大线程数必须大于0"};
  }
  if (form.maxPerPage <= 0) {
    return SettingsProblem{SettingsField::MaxPerPage, "搜索结果分页必须大于0"};
  }
  // These are trimmed the same way SaveSettingsForm trims them before storing, so the text that is
  // checked is the text that gets written.
  const std::string address = Trimmed(form.proxyAddress);
  const std::string port = Trimmed(form.proxyPort);
  // Address and port are required only while the proxy is on.
  if (form.proxyOn && address.empty()) {
    return SettingsProblem{SettingsField::ProxyAddress, "代理服务器地址不能为空"};
  }
  if (form.proxyOn && port.empty()) {
    return SettingsProblem{SettingsField::ProxyPort, "代理服务器端口不能为空"};
  }
  // A stored proxy is handed to the connectivity check and the fetches: refuse what could
  // not be one, even while it is switched off.
  if (!address.empty()) {
    if (auto problem = ProxyAddressProblem(address)) {
      return SettingsProblem{SettingsField::ProxyAddress, *problem};
    }
  }
  if (!port.empty()) {
    if (auto problem = ProxyPortProblem(port)) {
      return SettingsProblem{SettingsField::ProxyPort, *problem};
    }
  }
  return std::nullopt;
}

std::string SaveSettingsForm(const SettingsForm& form, const store::Stores& stores,
                             store::AppSettings& settings, SearchSchedule& schedule,
                             const AutostartTarget& autostart) {
  PutNumber(stores, "MaxThread", settings.maxThread, form.maxThread);
  PutNumber(stores, "AutoSave", settings.autoSaveIndex, form.autoSaveIndex);
  // autoSaveCount has no key of its own; it is derived from the index just stored, in the same
  // step.
  settings.autoSaveCount = store::AutoSaveCountOfIndex(form.autoSaveIndex);
  PutNumber(stores, "MaxPerPage", settings.maxPerPage, form.maxPerPage);
  // Trimmed here as in CheckSettingsForm, so the form's untrimmed text never reaches the store.
  PutText(stores, "PoryAddress", settings.proxyAddress, Trimmed(form.proxyAddress));
  PutText(stores, "PoryPort", settings.proxyPort, Trimmed(form.proxyPort));
  PutSwitch(stores, "Pory", settings.proxyOn, form.proxyOn);
  PutText(stores, "TeskEngineId", settings.taskEngineIds, form.taskEngineIds);
  PutSwitch(stores, "TeskAuto", settings.taskAuto, form.taskAuto);
  PutSwitch(stores, "TeskAutoEnd", settings.taskAutoEnd, form.taskAutoEnd);
  PutTime(stores, "TeskStartTime", settings.taskStartTime, form.taskStartTime);
  PutTime(stores, "TeskEndTime", settings.taskEndTime, form.taskEndTime);
  PutText(stores, "TeskAutoZone", settings.taskDays, form.taskDays);
  // Called only once every Tesk key holds its new value in both the store and settings.
  schedule.Rearm();
  PutNumber(stores, "AutoGJIndex", settings.afterSearchActionIndex, form.afterSearchActionIndex);
  PutSwitch(stores, "AutoGJTX", settings.afterSearchActionOn, form.afterSearchActionOn);
  // AutoStart is stored before the entry is touched, so the key keeps the person's choice even
  // when the entry fails.
  store::WriteSetting(stores, "AutoStart", store::SwitchText(form.autoStart));
  std::string autostartFailure = form.autoStart
                                     ? WriteAutostartEntry(autostart.folder, autostart.programPath)
                                     : RemoveAutostartEntry(autostart.folder);
  // The entry's failure is reported by the caller; the keys after it are written all the
  // same, so that nothing the person set is lost.
  PutNumber(stores, "MaxSearch", settings.maxSearch, form.maxSearch);
  PutNumber(stores, "SearchTimeOut", settings.searchTimeOut, form.searchTimeOut);
  PutNumber(stores, "SearchSLXZ", settings.pauseAfterRecords, form.pauseAfterRecords);
  PutNumber(stores, "SearchTopSecond", settings.pauseSeconds, form.pauseSeconds);
  PutSwitch(stores, "QYSLXZ", settings.pauseOn, form.pauseOn);
  PutNumber(stores, "HostMaxConnections", settings.hostConnections, form.hostConnections);
  PutNumber(stores, "HostPauseMs", settings.hostPauseMs, form.hostPauseMs);
  // Empty when the entry was written or removed as asked.
  return autostartFailure;
}

}  // namespace qorvane::app
