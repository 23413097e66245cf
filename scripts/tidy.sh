#!/usr/bin/env bash
# Runs clang-tidy with the project's .clang-tidy (its checks are errors) over the sources, or
# the files given, using the compile commands of the release build; both cores when
# run-clang-tidy is there.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/release/compile_commands.json ] || { cmake --preset release >/dev/null; }
files=("$@")
((${#files[@]})) || mapfile -t files < <(git ls-files 'src/*.cpp')
if command -v run-clang-tidy >/dev/null; then
  # run-clang-tidy takes patterns; anchor each path so it names that file only.
  patterns=()
  for file in "${files[@]}"; do
    patterns+=("$(realpath "$file" | sed 's/[].[^$*+?(){}|\\]/\\&/g')\$")
  done
  run-clang-tidy -quiet -j "$(nproc)" -p build/release "${patterns[@]}"
else
  clang-tidy -p build/release --quiet "${files[@]}"
fi
