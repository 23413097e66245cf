#pragma once

namespace qorvane::app {

// The headless program: start-up check now, the headless search and engine-file commands
// later. Returns the process exit status.
int CliMain(int argc, char** argv);

}  // namespace qorvane::app
