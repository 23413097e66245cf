#!/usr/bin/env bash
# Builds the program (installing missing packages first) and runs it on the built AppDir:
# the main window when a display is there, otherwise the headless start-up check.
#   scripts/run.sh            the desktop program (or the check without a display)
#   scripts/run.sh cli ARGS   the headless program qorvane-cli with ARGS
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" release >/dev/null
bin="$root/build/release/bin"
if [ "${1:-}" = cli ]; then
  shift
  exec "$bin/qorvane-cli" "${@:-check}"
fi
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  # The browser windows' sandbox cannot run as root (a container's usual user).
  if [ "$(id -u)" -eq 0 ]; then
    export QTWEBENGINE_DISABLE_SANDBOX=1
  fi
  exec "$bin/qorvane"
fi
echo "No display: running the headless start-up check instead of the window." >&2
echo "For the window without a display: xvfb-run -a -s '-screen 0 1400x900x24' $bin/qorvane" >&2
exec "$bin/qorvane-cli" check
