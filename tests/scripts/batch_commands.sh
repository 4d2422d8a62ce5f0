#!/usr/bin/env bash
# The batch commands end to end: generate, analyse, report (text and JSON), render, help, and
# the exit codes of bad input. Arguments: the stellwright binary, the source folder.
set -uo pipefail
bin="$1"
src="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
cd "$tmp" || exit 1
fail=0
check() {  # check DESCRIPTION EXPECTED-CODE ACTUAL-CODE
  if [ "$2" != "$3" ]; then
    echo "FAIL: $1: exit code $3, expected $2" >&2
    fail=1
  fi
}

"$bin" generate --seed 2309 --count 2 --out gen --name T >out 2>err
check "generate" 0 $?
for f in T1.SEC T1.DOC T2.SEC T2.DOC; do
  [ -s "gen/$f" ] || { echo "FAIL: gen/$f missing" >&2; fail=1; }
done
grep -q "seed 2310" out || { echo "FAIL: no second seed in: $(cat out)" >&2; fail=1; }
[ ! -s err ] || { echo "FAIL: progress or messages without a terminal: $(cat err)" >&2; fail=1; }

"$bin" analyse gen/T1.SEC >analysis
check "analyse" 0 $?
grep -q "This sector contains" analysis || { echo "FAIL: analysis: $(cat analysis)" >&2; fail=1; }

"$bin" report "$src/data/SAMPLE.SEC" --system 58 >report.txt
check "report one system" 0 $?
grep -q "^System 580 Primary - Binary star" report.txt || { echo "FAIL: report" >&2; fail=1; }

"$bin" report "$src/data/SAMPLE.SEC" --format json --out report.json
check "report json" 0 $?
if command -v python3 >/dev/null; then
  python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); assert len(d["systems"]) == 19' \
    report.json || { echo "FAIL: report.json is not the JSON of 19 systems" >&2; fail=1; }
fi

"$bin" render gen/T1.SEC --out pictures --scale 1 --date 2024-05-17 >/dev/null
check "render" 0 $?
[ -s pictures/index.html ] && [ -s pictures/chart.png ] || { echo "FAIL: render files" >&2; fail=1; }

"$bin" help >help
check "help" 0 $?
for c in generate report render analyse; do
  grep -q "$c" help || { echo "FAIL: help does not name $c" >&2; fail=1; }
done
"$bin" render --help | grep -q -- "--date" || { echo "FAIL: render --help" >&2; fail=1; }

"$bin" report missing.SEC 2>err
check "missing file" 1 $?
grep -q "cannot read the sector file missing.SEC" err || { echo "FAIL: $(cat err)" >&2; fail=1; }
"$bin" report "$src/data/SAMPLE.SEC" --system 00 2>/dev/null
check "cell without a system" 1 $?
"$bin" analyse gen/T1.SEC --verbose 2>/dev/null
check "unknown option" 2 $?
"$bin" help nothing 2>/dev/null
check "help on no command" 2 $?
exit $fail
