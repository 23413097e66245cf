/*
 * Makes a uniquely named folder under the system temporary folder and deletes it, with its
 * contents, in the destructor.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace qorvane::test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "qorvane-test-XXXXXX").string();
  // mkdtemp rewrites the XXXXXX in place, so it needs a writable, NUL-terminated copy.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (::mkdtemp(buffer.data()) == nullptr) {
    throw std::runtime_error("cannot make a temporary folder");
  }
  path_ = std::string(buffer.data()) + "/";
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TempDir::Write(const std::string& name, const std::string& content) const {
  std::ofstream out(File(name), std::ios::binary);
  out << content;
}

}  // namespace qorvane::test
