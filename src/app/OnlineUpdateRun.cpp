/*
 * Fills an update run from the state's AppDir and configured server, and binds the engine writer
 * to the state's stores and field key.
 */
#include "app/OnlineUpdateRun.h"

namespace qorvane::app {

engines::UpdateRun MakeUpdateRun(AppState& state, engines::UpdateEvents& events) {
  engines::UpdateRun run;
  run.appDir = state.appDir;
  run.server = {state.config.updateServer, state.config.updateProductCode};
  run.events = &events;
  // The lambda captures state by reference, so the state must outlive the run.
  run.writeEngine = [&state](const engines::EngineXmlRow& row, const std::string& identity) {
    return engines::WriteEngineRow(state.stores, row, identity, state.config.engineFieldKey);
  };
  return run;
}

}  // namespace qorvane::app
