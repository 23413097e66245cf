#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each for a fixed time (default 60 s), seeded from its
# committed corpus under fuzz/corpus/<target>/. New inputs and crash reproducers go to
# build/fuzz/, so the committed corpus stays as it is. Fails when a target crashes.
# Usage: scripts/fuzz.sh [seconds]
set -euo pipefail
# The real power actions refuse while this is set: no bench or fuzz run can switch the machine off.
export QORVANE_NO_POWER_ACTIONS=1
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${1:-60}
cmake --preset fuzz >/dev/null
mapfile -t targets < <(cd fuzz && ls -- *.cpp | sed 's/\.cpp$//')
cmake --build --preset fuzz --target "${targets[@]/#/fuzz-}"
work="$root/build/fuzz/run"
rm -rf "$work"
mkdir -p "$work"

# One target: its scratch corpus first (libFuzzer writes new inputs to the first folder).
run_one() {
  local target=$1 corpus="$work/$1"
  mkdir -p "$corpus"
  if build/fuzz/fuzz/fuzz-"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$work/$target-" "$corpus" "fuzz/corpus/$target" \
      >"$work/$target.log" 2>&1; then
    echo "fuzz-$target: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$work/$target.log" \
      | grep -o '[0-9]*$') runs, no crash"
  else
    echo "fuzz-$target: FAILED, the reproducer is in $work/ ($target-*)" >&2
    tail -n 40 "$work/$target.log" >&2
    return 1
  fi
}
export -f run_one
export work seconds
printf '%s\n' "${targets[@]}" | xargs -P "$(nproc)" -I{} bash -c 'run_one {}'
