#!/usr/bin/env bash
# Builds every flavour and runs every test: the plain build, AddressSanitizer +
# UndefinedBehaviorSanitizer, ThreadSanitizer (the tests labelled "threads"), and the build
# without Qt that proves the core is GUI-free. Installs missing packages first.
# Usage: scripts/test.sh [flavour ...]   (default: release asan tsan noqt)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/setup.sh" --packages-only

flavours=("$@")
((${#flavours[@]})) || flavours=(release asan tsan noqt)
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
for flavour in "${flavours[@]}"; do
  echo "== $flavour"
  cmake --preset "$flavour" >/dev/null
  if [ "$flavour" = tsan ]; then
    # Only the threaded tests run under ThreadSanitizer; build just them.
    cmake --build --preset tsan --target qorvane_search_tests
  else
    cmake --build --preset "$flavour"
  fi
  ctest --preset "$flavour" -j "$(nproc)" --no-tests=ignore
done
