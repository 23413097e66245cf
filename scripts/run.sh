#!/usr/bin/env bash
# Builds the program (installing missing packages first) and runs it on the built AppDir.
# Arguments are passed to the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" release >/dev/null
exec "$root/build/release/bin/qorvane-cli" "${@:-check}"
