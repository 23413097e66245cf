#!/usr/bin/env bash
# Runs clang-tidy with the project's .clang-tidy over the sources (or the files given),
# using the compile commands of the release build.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/release/compile_commands.json ] || { cmake --preset release >/dev/null; }
files=("$@")
((${#files[@]})) || mapfile -t files < <(git ls-files 'src/*.cpp')
clang-tidy -p build/release --quiet "${files[@]}"
