/*
 * Builds the test stores in a fresh temporary folder: each store file is made by running seed
 * scripts in order, then both are connected through stores_. SetReadOnly and Remake each change
 * one file on disk. Each first replaces stores_ with a default Stores and calls Connect only after
 * the change, so the new connections read the changed file. A connection that fails throws
 * std::runtime_error.
 */
#include "support/StoreFixture.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "store/StoreFile.h"

namespace qorvane::test {

// Both helpers read a whole file from a folder fixed at build time by the QORVANE_SEED_DIR or
// QORVANE_TEST_DATA_DIR macro.
std::string SeedScript(const std::string& name) {
  return store::ReadWholeFile(std::string(QORVANE_SEED_DIR) + "/" + name);
}

std::string TestDataFile(const std::string& name) {
  return store::ReadWholeFile(std::string(QORVANE_TEST_DATA_DIR) + "/" + name);
}

StoreFixture::StoreFixture(bool withRows) {
  std::vector<std::string> engine{SeedScript("main-schema.sql")};
  std::vector<std::string> company{SeedScript("cominfo-schema.sql")};
  // Schema scripts stay first in each list, so the row scripts run against tables that already
  // exist.
  if (withRows) {
    engine.push_back(SeedScript("main-rows.sql"));
    company.push_back(SeedScript("cominfo-rows.sql"));
  }
  // The engine file is made with mode 0644 and the company file with 0600, and Remake uses the
  // same modes.
  store::CreateStoreFile(dir_.File(std::string(store::kEngineStoreFile)), engine, 0644);
  store::CreateStoreFile(dir_.File(std::string(store::kCompanyStoreFile)), company, 0600);
  Connect();
}

void StoreFixture::Connect() {
  if (!stores_.ConnectStores(dir_.Path())) {
    throw std::runtime_error("test stores do not connect");
  }
}

namespace {

// Any id other than Engine maps to the company file.
std::string StoreFileName(store::StoreId store) {
  return std::string(store == store::StoreId::Engine ? store::kEngineStoreFile
                                                     : store::kCompanyStoreFile);
}

}  // namespace

void StoreFixture::SetReadOnly(store::StoreId store, bool readOnly) {
  // Header bytes 18 and 19: the write and read format versions. A write version above 2
  // makes SQLite treat the file as read-only; otherwise it equals the read version.
  constexpr std::streamoff kWriteVersion = 18;
  stores_ = store::Stores();
  std::fstream file(dir_.File(StoreFileName(store)),
                    std::ios::in | std::ios::out | std::ios::binary);
  char versions[2] = {};
  file.seekg(kWriteVersion);
  file.read(versions, 2);
  // Clearing the mark copies the read version into the write byte, so a file with read version 1
  // gets write version 1 again. Only byte 18 is written back.
  versions[0] = readOnly ? char{3} : versions[1];
  file.seekp(kWriteVersion);
  file.write(versions, 1);
  file.close();
  // A file that failed to open, read or write leaves the stream failed, so any of those failures
  // ends here.
  if (!file) {
    throw std::runtime_error("cannot mark the store file");
  }
  Connect();
}

void StoreFixture::Remake(store::StoreId store, const std::vector<std::string>& scripts) {
  const std::string file = dir_.File(StoreFileName(store));
  stores_ = store::Stores();
  std::filesystem::remove(file);
  store::CreateStoreFile(file, scripts, store == store::StoreId::Engine ? 0644 : 0600);
  Connect();
}

}  // namespace qorvane::test
