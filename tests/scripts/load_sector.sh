#!/usr/bin/env bash
# --load FILE.SEC: the program starts with the sector in memory as the main menu's L leaves it,
# its description shown as L shows it; the same data menu screens follow as after L. A path of
# any length and a lower-case extension work; a missing description or sector file gives L's
# warnings, and the program goes on.
# Arguments: the stellwright binary, the source folder.
set -uo pipefail
bin="$(readlink -f "$1")"
src="$(readlink -f "$2")"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
cd "$tmp" || exit 1
fail=0
note() { echo "FAIL: $*" >&2; fail=1; }
run() {  # run NAME ARGS...: a headless run whose screenshots go to NAME/
  local name="$1"
  shift
  "$bin" --headless --screens "$tmp/$name" "$@" C P T >"$tmp/$name.out" 2>&1 ||
    note "$name: exit code $? ($(cat "$tmp/$name.out"))"
}
# The analysis and the chart (data menu B), then the record view of the systems (C).
after='DB{Shot analysis}{Enter}C{Shot records}'

run menu --keys "LSAMPLE{Enter}{Shot doc}{Enter}$after"
run load --load SAMPLE.SEC --keys "{Shot doc}{Enter}$after"
for shot in analysis.txt analysis.png records.txt records.png; do
  cmp -s "menu/$shot" "load/$shot" || note "$shot after --load differs from the one after L"
done
grep -q "^THE SAMPLE SECTOR" load/doc.txt || note "the description is not shown: $(cat load/doc.txt)"
grep -q "^Sector file loaded" load/doc.txt || note "no 'Sector file loaded': $(cat load/doc.txt)"
grep -q "This sector contains 19 systems" load/analysis.txt || note "SAMPLE is not in memory"
# The screen of the description is L's, from the line after the name on.
diff <(sed '1,/SAMPLE.SEC$/d' menu/doc.txt) <(sed '1,/SAMPLE.SEC$/d' load/doc.txt) >/dev/null ||
  note "the description after --load is not shown as after L"

# A long path, a lower-case extension: the description is the .DOC beside it.
mkdir -p "a folder of sectors/with a long name"
long="$tmp/a folder of sectors/with a long name/rim.sec"
cp "$src/data/SAMPLE.SEC" "$long"
cp "$src/data/SAMPLE.DOC" "${long%.sec}.DOC"
run long --load "$long" --keys "{Shot doc}{Enter}$after"
grep -qF " $long" long/doc.txt || note "the long path is not shown: $(cat long/doc.txt)"
grep -q "^THE SAMPLE SECTOR" long/doc.txt || note "the long path's description is not shown"
cmp -s menu/analysis.txt long/analysis.txt || note "the sector at the long path is not SAMPLE"

# No description: L's warning names it; the sector is loaded all the same.
cp "$src/data/SAMPLE.SEC" OTHER.SEC
run nodoc --load OTHER.SEC --keys "{Shot doc}{Enter}$after"
grep -q "Unable to load text file OTHER.DOC, or file does not exist" nodoc/doc.txt ||
  note "no warning for the missing description: $(cat nodoc/doc.txt)"
cmp -s menu/analysis.txt nodoc/analysis.txt || note "the sector without a description is not loaded"

# No sector file: L's warning, and the main menu with no sector in memory.
run none --load NOPE.SEC --keys "{Shot warning}{Enter}{Shot menu}"
grep -q "Unable to load sector file" none/warning.txt || note "no warning: $(cat none/warning.txt)"
grep -q "No systems in memory" none/menu.txt || note "a sector is in memory: $(cat none/menu.txt)"

[ $fail -eq 0 ] && echo "load sector: all checks passed"
exit $fail
