/*
 * Runs CliMain in this process with QORVANE_HOME set to the given AppDir and with gtest capturing
 * stdout and stderr. It then unsets the variable so it does not leak into later code.
 */
#include "app/CliRun.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/CliMain.h"
#include "base/Strings.h"

namespace qorvane::test {

CliRun RunCli(const std::string& appDir, std::vector<std::string> args) {
  ::setenv("QORVANE_HOME", appDir.c_str(), 1);
  // args is taken by value, so the pointers from data() stay valid through the call. argv[0] is
  // always qorvane-cli.
  std::vector<char*> argv{const_cast<char*>("qorvane-cli")};
  for (std::string& arg : args) {
    argv.push_back(arg.data());
  }
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  CliRun run;
  run.status = app::CliMain(static_cast<int>(argv.size()), argv.data());
  run.out = testing::internal::GetCapturedStdout();
  run.err = testing::internal::GetCapturedStderr();
  ::unsetenv("QORVANE_HOME");
  return run;
}

CliRun RunCli(const StoreFixture& fixture, std::vector<std::string> args) {
  return RunCli(fixture.AppDir(), std::move(args));
}

std::vector<std::string> OutputLines(const std::string& out) {
  std::vector<std::string> lines = text::Split(out, "\n");
  // A final line end leaves an empty last piece, which is dropped here.
  if (!lines.empty() && lines.back().empty()) {
    lines.pop_back();
  }
  return lines;
}

}  // namespace qorvane::test
