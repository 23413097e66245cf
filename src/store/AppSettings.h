#pragma once

// The settings start-up reads into memory; searches and dialogs read them from here.

#include <string>

#include "store/Settings.h"
#include "store/Stores.h"

namespace qorvane::store {

inline constexpr int kDefaultStartSeconds = 5 * 3600;

struct AppSettings {
  bool proxyOn = false;                           // Pory
  std::string proxyAddress;                       // PoryAddress
  std::string proxyPort;                          // PoryPort
  int maxThread = 10;                             // MaxThread: extractor threads of a search
  std::string exportFormat = "<邮件地址>";        // ExportFormat
  int autoSaveIndex = 2;                          // AutoSave as stored (item index)
  int autoSaveCount = 200;                        // records after which a search saves; 0 = never
  std::string lastKey;                            // lastKey
  int maxSearch = 5;                              // MaxSearch: crawler slots
  int maxPerPage = 200;                           // MaxPerPage
  std::string taskEngineIds;                      // TeskEngineId
  bool taskAuto = false;                          // TeskAuto
  bool taskAutoEnd = false;                       // TeskAutoEnd
  TimeOfDay taskStartTime{kDefaultStartSeconds};  // TeskStartTime
  TimeOfDay taskEndTime{kDefaultStartSeconds};    // TeskEndTime
  std::string taskDays = "1,2,3,4,5,6,7,";        // TeskAutoZone
  int afterSearchActionIndex = 0;                 // AutoGJIndex
  int searchTimeOut = 30;                         // SearchTimeOut, seconds
  int pauseAfterRecords = 100;                    // SearchSLXZ
  int pauseSeconds = 20;                          // SearchTopSecond
  bool afterSearchActionOn = true;                // AutoGJTX
  bool pauseOn = false;                           // QYSLXZ
};

// Record count of an automatic-save item index; 0 (never) outside 0–7.
int AutoSaveCountOfIndex(int index);

// Reads every in-memory setting with its default and fallback conversion.
AppSettings LoadAppSettings(const Stores& stores);

}  // namespace qorvane::store
