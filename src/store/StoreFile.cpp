/*
 * Builds a store file from SQL scripts and reads whole files. CreateStoreFile either leaves a
 * committed store or removes the file it created.
 */
#include "store/StoreFile.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "store/Database.h"

namespace qorvane::store {

void CreateStoreFile(const std::string& path, const std::vector<std::string>& scripts,
                     unsigned permissions) {
  // This check is outside the try, so an existing file is reported without being deleted by the
  // cleanup below.
  if (std::filesystem::exists(path)) {
    throw StoreError(path + " already exists");
  }
  try {
    // Restrict the file before any row is written into it.
    std::ofstream(path, std::ios::binary).close();
    if (::chmod(path.c_str(), static_cast<mode_t>(permissions)) != 0) {
      throw StoreError("cannot set the permissions of " + path);
    }
    const Database db(path, OpenMode::ExistingReadWrite);
    Transaction transaction(db);
    for (const std::string& script : scripts) {
      db.Exec(script);
    }
    transaction.Commit();
  } catch (...) {
    // Any failure, from chmod or from a script, removes the partial file and rethrows the original
    // exception.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    throw;
  }
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw StoreError("cannot read " + path);
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace qorvane::store
