/*
 * Reads a file under the fixture folder fixed at build time, in binary mode so its bytes come back
 * unchanged, and throws when the file cannot be opened.
 */
#include "support/Fixtures.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace qorvane::test {

std::string FixtureFile(const std::string& relativePath) {
  const std::string path = std::string(QORVANE_FIXTURE_DIR) + "/" + relativePath;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw std::runtime_error("missing test fixture " + path);
  }
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace qorvane::test
