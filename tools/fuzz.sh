#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) and
# runs every fuzz target, all at once, for SECONDS seconds each (default 60), starting from the
# seed corpora in tests/corpus. Exits non-zero when a target finds a crash, a leak or a hang.
#
#   tools/fuzz.sh [SECONDS] [JOBS]     JOBS parallel workers per target (default 1)
#
# FUZZ_PRESET names another preset that builds the fuzz targets (CI uses ci-clang, its clang
# build for the tests too, without rebuilding it). Findings (crash-*, leak-*, timeout-*) and the
# logs go to build/PRESET/findings/TARGET/; new inputs found on the way go to
# build/PRESET/corpus/TARGET/ (the seed corpora stay unchanged).
set -euo pipefail
here="$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.." && pwd)"
seconds="${1:-60}"
jobs="${2:-1}"
preset="${FUZZ_PRESET:-fuzz}"
cd "$here"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j"$(nproc)" >/dev/null

# target:corpus folder:largest input
targets=(fuzz_sector_file:sector_file:4096 fuzz_zoom:zoom:128 fuzz_help_file:help_file:4096
  fuzz_key_script:key_script:1024 fuzz_batch_command:batch_command:256
  fuzz_campaign_file:campaign_file:4096)
pids=()
for entry in "${targets[@]}"; do
  IFS=: read -r target corpus maxlen <<<"$entry"
  out="build/$preset/findings/$target"
  work="build/$preset/corpus/$target"
  mkdir -p "$out" "$work"
  rm -f "$out"/crash-* "$out"/leak-* "$out"/timeout-* "$out"/oom-* "$out"/*.log
  (
    cd "$out"
    args=(-max_total_time="$seconds" -max_len="$maxlen" -timeout=10 -rss_limit_mb=2048
      -print_final_stats=1 -artifact_prefix="$here/$out/" "$here/$work" "$here/tests/corpus/$corpus")
    if [ "$jobs" -gt 1 ]; then
      "$here/build/$preset/tests/fuzz/$target" -fork="$jobs" "${args[@]}" >"$target.log" 2>&1
    else
      "$here/build/$preset/tests/fuzz/$target" "${args[@]}" >"$target.log" 2>&1
    fi
  ) &
  pids+=("$!")
done

status=0
for i in "${!targets[@]}"; do
  target="${targets[$i]%%:*}"
  out="build/$preset/findings/$target"
  fail=0
  if ! wait "${pids[$i]}"; then fail=1; fi
  if compgen -G "$out/crash-*" >/dev/null || compgen -G "$out/leak-*" >/dev/null ||
    compgen -G "$out/timeout-*" >/dev/null || compgen -G "$out/oom-*" >/dev/null; then
    fail=1
  fi
  # A single process reports its executions at the end; fork mode reports a running total.
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/$target.log" | tail -n 1)
  if [ -z "$runs" ]; then
    runs=$(grep -aoE '^#[0-9]+' "$out/$target.log" | tail -n 1 | tr -d '#')
  fi
  if [ "$fail" -ne 0 ]; then
    status=1
    echo "$target: FAILED after $runs runs; see $out" >&2
    tail -n 40 "$out/$target.log" >&2 || true
  else
    echo "$target: ${runs:-0} runs, no findings"
  fi
done
exit "$status"
