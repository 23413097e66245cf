#pragma once

namespace qorvane::store {

// The part of the running settings a search reads when it starts. Loaded with the rest of
// the settings; a value-initialised object holds zeros, not the settings' defaults.
struct SearchOptions {
  int maxSearch = 0;                 // MaxSearch: crawler slots
  int maxThread = 0;                 // MaxThread: extractor threads
  int autoSaveCount = 0;             // records after which a search saves; 0 = never
  bool pauseOn = false;              // QYSLXZ: pause a site after a number of records
  int pauseAfterRecords = 0;         // SearchSLXZ
  int pauseSeconds = 0;              // SearchTopSecond
  bool afterSearchActionOn = false;  // AutoGJTX
  int afterSearchActionIndex = 0;    // AutoGJIndex
  int hostConnections = 0;           // HostMaxConnections: requests to one host at a time
  int hostPauseMs = 0;               // HostPauseMs: least pause between two starts to one host
};

}  // namespace qorvane::store
