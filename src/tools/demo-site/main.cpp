// Writes the generated demo directory or the bench directory as files for a static web
// server, or prints the engine-store rows of the demo engines.
//   qorvane-demo-site <folder>
//   qorvane-demo-site --bench <companies> <folder>
//   qorvane-demo-site --sql <port>
//   qorvane-demo-site --bench-engine <companies> <port> <file.cpt>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "base/Strings.h"
#include "engines/EngineFile.h"
#include "tools/demo/BenchSite.h"
#include "tools/demo/DemoSeed.h"
#include "tools/demo/DemoSite.h"

namespace {

// Exit code 2 marks a command line that was not understood. Every argument error ends here.
int Usage() {
  std::fputs(
      "usage: qorvane-demo-site <folder>\n"
      "       qorvane-demo-site --bench <companies> <folder>\n"
      "       qorvane-demo-site --sql <port>\n"
      "       qorvane-demo-site --bench-engine <companies> <port> <file.cpt>\n",
      stderr);
  return 2;
}

// Accepts only whole numbers from 1 to limit. Text that does not parse, 0, negative values and
// larger values give nullopt, e.g. "70000" as a port.
std::optional<int> PositiveNumber(const char* text, int limit) {
  const auto value = qorvane::text::ParseInteger(text);
  if (!value || *value <= 0 || *value > limit) {
    return std::nullopt;
  }
  return static_cast<int>(*value);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace qorvane::demo;
  try {
    const std::string first = argc > 1 ? argv[1] : "";
    // A single argument that does not start with "--" is the output folder. "--bench" given alone
    // falls through to Usage.
    if (argc == 2 && !first.starts_with("--")) {
      WriteDemoSite(first);
      return 0;
    }
    if (argc == 4 && first == "--bench") {
      const auto companies = PositiveNumber(argv[2], 100'000);
      if (!companies) {
        return Usage();
      }
      WriteSitePages(argv[3], GenerateBenchSite(*companies));
      return 0;
    }
    if (argc == 3 && first == "--sql") {
      const auto port = PositiveNumber(argv[2], 65535);
      if (!port) {
        return Usage();
      }
      std::fputs(DemoSeedSql(*port).c_str(), stdout);
      return 0;
    }
    if (argc == 5 && first == "--bench-engine") {
      const auto companies = PositiveNumber(argv[2], 100'000);
      const auto port = PositiveNumber(argv[3], 65535);
      if (!companies || !port) {
        return Usage();
      }
      // Writes one engine for a bench site of that size on that port. The exit code is 1 when the
      // file could not be written.
      return qorvane::engines::WriteEngineFile(argv[4], {BenchEngine(*port, *companies)}) ? 0 : 1;
    }
    return Usage();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "qorvane-demo-site: %s\n", error.what());
    return 1;
  }
}
