#pragma once

// The settings start-up reads into memory; searches and dialogs read them from here. Every
// member is filled from the settings table, which holds the defaults.

#include <string>

#include "store/SearchOptions.h"
#include "store/Settings.h"
#include "store/Stores.h"

namespace qorvane::store {

struct AppSettings : SearchOptions {
  bool proxyOn = false;       // Pory
  std::string proxyAddress;   // PoryAddress
  std::string proxyPort;      // PoryPort
  std::string exportFormat;   // ExportFormat
  int autoSaveIndex = 0;      // AutoSave as stored (item index)
  std::string lastKey;        // lastKey
  int maxPerPage = 0;         // MaxPerPage
  std::string taskEngineIds;  // TeskEngineId
  bool taskAuto = false;      // TeskAuto
  bool taskAutoEnd = false;   // TeskAutoEnd
  TimeOfDay taskStartTime;    // TeskStartTime
  TimeOfDay taskEndTime;      // TeskEndTime
  std::string taskDays;       // TeskAutoZone
  int searchTimeOut = 0;      // SearchTimeOut, seconds
};

// Record count of an automatic-save item index; 0 (never) outside 0–7.
int AutoSaveCountOfIndex(int index);

// Reads every in-memory setting through the settings table.
AppSettings LoadAppSettings(const Stores& stores);

}  // namespace qorvane::store
