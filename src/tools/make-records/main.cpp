// Build tool: fills the stores of an AppDir with synthetic records for benches.
// Usage: qorvane-make-records <AppDir> [--records N] [--engines N] [--folders N] [--seed N]
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>

#include "base/Strings.h"
#include "tools/records/RecordStoreFiller.h"

namespace {

// The defaults listed here are the initializers of FillOptions; keep the two in step.
constexpr const char* kUsage =
    "usage: qorvane-make-records <AppDir> [--records N] [--engines N] [--folders N] [--seed N]\n"
    "  AppDir holds main.jdb and a cominfo.jdb without records (see qorvane-make-store);\n"
    "  defaults: 1000000 records, 300 engines, 36 favourites folders, seed 1\n";

}  // namespace

int main(int argc, char** argv) {
  using qorvane::generator::FillOptions;
  // Arguments are AppDir followed by option and value pairs, so argc must be even: "tool dir
  // --seed 5" gives 4, while "tool dir --seed" gives 3 and prints the usage. Exit code 2 marks a
  // usage error.
  if (argc < 2 || argc % 2 != 0) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::string appDir = argv[1];
  // The store file names are appended directly to this path, so AppDir needs a trailing slash.
  if (!appDir.ends_with('/')) {
    appDir += '/';
  }
  FillOptions options;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    const auto value = qorvane::text::ParseInteger(argv[i + 1]);
    // Values must parse as integers and be non-negative. A later repeat of an option overrides the
    // earlier one.
    if (!value || *value < 0) {
      std::fprintf(stderr, "qorvane-make-records: %s needs a number\n", option.c_str());
      return 2;
    }
    if (option == "--records") {
      options.records = static_cast<std::uint64_t>(*value);
    } else if (option == "--engines") {
      options.engines = static_cast<int>(*value);
    } else if (option == "--folders") {
      options.folders = static_cast<int>(*value);
    } else if (option == "--seed") {
      options.seed = static_cast<std::uint64_t>(*value);
    } else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  try {
    const auto start = std::chrono::steady_clock::now();
    // Counts that parse but cannot be filled, such as --engines 0, are rejected by
    // FillRecordStores, not by the parsing above.
    const auto summary = qorvane::generator::FillRecordStores(appDir, options);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf(
        "%llu records (%llu repeating a name, %llu filed), %d engines (the largest, %d, with %llu),"
        " %d folders in %.1f s\n",
        static_cast<unsigned long long>(summary.records),
        static_cast<unsigned long long>(summary.duplicateNames),
        static_cast<unsigned long long>(summary.filed), summary.engines, summary.largestEngineId,
        static_cast<unsigned long long>(summary.largestEngineRecords), summary.folders,
        took.count());
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "qorvane-make-records: %s\n", error.what());
    return 1;
  }
}
