#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over every source file of the tree (src/, tests/,
# bench/, tools/), in parallel, with the compile commands of the dev build (configured when
# missing). Exits non-zero when any check finds something.
#
#   tools/tidy.sh [JOBS] [FILE-REGEX]    JOBS defaults to the number of processors
#
# The whole tree takes about 15 CPU-minutes, too long for CI on two cores; run it before a merge.
set -euo pipefail
here="$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.." && pwd)"
jobs="${1:-$(nproc)}"
files="${2:-$here/(src|tests|bench|tools)/}"
cd "$here"
if [ ! -f build/dev/compile_commands.json ]; then
  cmake --preset dev >/dev/null
fi
# The generated font data and the floors' include links must exist before the sources parse.
cmake --build --preset dev --target sw_platform -j"$jobs" >/dev/null
run-clang-tidy -quiet -p build/dev -j "$jobs" "$files"
