#!/usr/bin/env bash
# The atlas in Debian's headless chromium (tests/batch/atlas_browser.js): it loads without console
# errors, every link and image resolves, a click on a marker opens its system's page; printed to
# PDF, each system starts a page of its own and the navigation stays off paper. Skipped (exit 77)
# only when chromium, node or the browser driver is missing. Arguments: the stellwright binary,
# the source folder. ATLAS_SHOTS=DIR keeps screenshots and the printed pages as PNG there.
set -uo pipefail
bin="$1"
src="$2"
for tool in chromium node pdfinfo pdftotext pdftoppm; do
  command -v "$tool" >/dev/null 2>&1 || { echo "atlas browser test skipped: $tool is not installed (tools/setup.sh installs it)"; exit 77; }
done
[ -d "$src/tools/browser/node_modules/puppeteer-core" ] ||
  { echo "atlas browser test skipped: puppeteer-core is not installed (tools/setup.sh installs it)"; exit 77; }
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
cd "$tmp" || exit 1
fail=0

# Five systems of the sample sector, 433 among them (restricted), 115 and 216 a route apart.
awk 'NR==5 || NR==12 || NR==15 || NR==22 || NR==44 {print; next} {print "   "}' \
  "$src/data/SAMPLE.SEC" | sed 's/$/\r/' >FIVE.SEC
"$bin" atlas FIVE.SEC --out atlas --scale 2 --date 2024-05-17 >out 2>err ||
  { echo "FAIL: atlas: $(cat err)" >&2; exit 1; }
grep -q "5 systems, 1 route;" out || { echo "FAIL: atlas said: $(cat out)" >&2; fail=1; }

shots="${ATLAS_SHOTS:-}"
[ -n "$shots" ] && mkdir -p "$shots"
NODE_PATH="$src/tools/browser/node_modules" node "$src/tests/batch/atlas_browser.js" "$tmp/atlas" "$src" $shots ||
  fail=1

chrome=(chromium --headless --disable-gpu --no-first-run --no-pdf-header-footer
  --user-data-dir="$tmp/profile" --virtual-time-budget=2000)
[ "$(id -u)" -eq 0 ] && chrome+=(--no-sandbox)
print() {  # print PAGE.html OUT.pdf
  "${chrome[@]}" --print-to-pdf="$2" "file://$tmp/atlas/$1" >/dev/null 2>&1
  [ -s "$2" ] || { echo "FAIL: no PDF of $1" >&2; fail=1; }
}
pages() { pdfinfo "$1" 2>/dev/null | awk '/^Pages:/ {print $2}'; }
page_text() { pdftotext -f "$2" -l "$2" -layout "$1" - 2>/dev/null; }

# The handbook: every system starts a new page, in grid order, and no page shows the navigation.
print handbook.html handbook.pdf
n=$(pages handbook.pdf)
starts=""
for ((p = 1; p <= n; p++)); do
  # A system's heading stands alone on its line; the body reports' lines go on after the code.
  head=$(page_text handbook.pdf "$p" | grep -m1 -v '^\s*$' | sed 's/^ *//; s/ *$//')
  [[ "$head" =~ ^System\ ([0-9]{3})$ ]] && starts="$starts ${BASH_REMATCH[1]}"
  page_text handbook.pdf "$p" | grep -q -E 'Index|Handbook \(every|Previous:|Next:' &&
    { echo "FAIL: handbook page $p shows the navigation" >&2; fail=1; }
done
[ "$starts" = " 043 115 146 216 433" ] ||
  { echo "FAIL: handbook pages ($n) start with systems:$starts" >&2; fail=1; }

# One system page: one or more pages, the first headed by the system; the index: its chart and
# analysis, its tables and its distances each from a new page.
print system-11.html system.pdf
ns=$(pages system.pdf)
[ "${ns:-0}" -ge 1 ] && page_text system.pdf 1 | grep -m1 -v '^\s*$' | grep -q "System 115" ||
  { echo "FAIL: system page: $ns pages, headed $(page_text system.pdf 1 | head -2)" >&2; fail=1; }
print index.html index.pdf
ni=$(pages index.pdf)
[ "${ni:-0}" -eq 3 ] || { echo "FAIL: the index printed on ${ni:-0} pages, not 3" >&2; fail=1; }
page_text index.pdf 2 | grep -q "Systems" || { echo "FAIL: index page 2 is not the systems table" >&2; fail=1; }
page_text index.pdf 3 | grep -q "Distances in light-years" ||
  { echo "FAIL: index page 3 is not the distances" >&2; fail=1; }
if [ -n "$shots" ]; then
  pdftoppm -png -r 60 -f 1 -l 2 handbook.pdf "$shots/atlas-printed"
  pdftoppm -png -r 60 index.pdf "$shots/atlas-index-printed"
fi

# Nothing comes from elsewhere: no script, font or style sheet outside the folder.
if grep -l -E '<script|@import|@font-face|https?://' atlas/*.html atlas/*.css | grep -v -q '^$'; then
  grep -n -E '<script|@import|@font-face|https?://' atlas/*.html atlas/*.css | grep -v 'xmlns="http://www.w3.org/2000/svg"' | grep -q . &&
    { echo "FAIL: the atlas reaches out of its folder" >&2; fail=1; }
fi
exit $fail
