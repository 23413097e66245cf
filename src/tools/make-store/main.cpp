// Build tool: makes a shipped store file from its seed scripts.
// Usage: qorvane-make-store <store file> <mode in octal> <script.sql>...
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "store/StoreFile.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: qorvane-make-store <store file> <octal mode> <script.sql>...\n");
    return 2;
  }
  try {
    const std::string path = argv[1];
    std::vector<std::string> scripts;
    for (int i = 3; i < argc; ++i) {
      scripts.push_back(qorvane::store::ReadWholeFile(argv[i]));
    }
    std::filesystem::remove(path);
    qorvane::store::CreateStoreFile(path, scripts, std::stoul(argv[2], nullptr, 8));
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "qorvane-make-store: %s\n", error.what());
    return 1;
  }
}
