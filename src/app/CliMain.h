#pragma once

namespace qorvane::app {

// The headless program: the start-up check, engine-file commands and the headless search.
// Returns the process exit status.
int CliMain(int argc, char** argv);

}  // namespace qorvane::app
