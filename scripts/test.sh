#!/usr/bin/env bash
# Runs every gate and builds every flavour with its tests: the format check, the include
# check, the plain build, AddressSanitizer + UndefinedBehaviorSanitizer, ThreadSanitizer (the
# tests labelled "threads"), the build without Qt that proves the core is GUI-free, a short run
# of every fuzz target, and clang-tidy on the plain build's compile commands. Installs missing
# packages first. A failing step does not stop the later ones; the summary names it and the
# exit status is 1.
# Usage: scripts/test.sh [step ...]
#   (default: format includes release asan tsan noqt fuzz tidy)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/setup.sh" --packages-only

steps=("$@")
((${#steps[@]})) || steps=(format includes release asan tsan noqt fuzz tidy)
export QT_QPA_PLATFORM=offscreen
# No test, bench or fuzz run may ever switch the machine off: the real power actions refuse.
export QORVANE_NO_POWER_ACTIONS=1
# Paths relative to the checkout, so a fresh clone reuses the compiler cache of earlier runs.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

run_step() {
  case "$1" in
    format) scripts/format.sh --check ;;
    includes) python3 scripts/check-includes.py ;;
    tidy) scripts/tidy.sh ;;
    fuzz) scripts/fuzz.sh 60 ;;
    *)
      cmake --preset "$1" >/dev/null
      if [ "$1" = tsan ]; then
        # Only the test programs that start threads run under ThreadSanitizer; build just them.
        cmake --build --preset tsan --target qorvane_base_tests qorvane_harvest_tests \
          qorvane_search_tests qorvane_export_tests qorvane_update_tests qorvane_app_tests
      else
        cmake --build --preset "$1"
      fi
      ctest --preset "$1" -j "$(nproc)" --no-tests=ignore
      ;;
  esac
}

summary=()
failed=0
for step in "${steps[@]}"; do
  echo "== $step"
  start=$SECONDS
  # A subshell outside any condition, so that its first failing command ends the step.
  set +e
  (
    set -e
    run_step "$step"
  )
  status=$?
  set -e
  result=passed
  if [ "$status" -ne 0 ]; then
    result=FAILED
    failed=1
  fi
  summary+=("$(printf '%-9s %-7s %5d s' "$step" "$result" $((SECONDS - start)))")
done
echo "== summary"
printf '%s\n' "${summary[@]}"
exit "$failed"
