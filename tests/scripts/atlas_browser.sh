#!/usr/bin/env bash
# The atlas in Debian's headless chromium (tests/batch/atlas_browser.js): it loads without console
# errors, every link and image resolves, a click on a marker opens its system's page, the 3-D view
# draws on the index and a system's page, on a phone's width no page is wider than the screen;
# printed to PDF the navigation and the view stay off paper. The view's data of every page holds
# only the systems its edition shows. The handbook of the sample with a campaign file, printed on
# A4 and Letter (tests/batch/handbook_print.js), in both editions: at most 24 pages, each
# numbered, the cover with the title, each system heading one page, the pictures for paper on
# white; the poster parses as SVG with every system named, the players' edition without the ones
# they do not know and without the game master's texts. Skipped (exit 77)
# only when chromium, node or the browser driver is missing. Arguments: the stellwright binary,
# the source folder. ATLAS_SHOTS=DIR keeps screenshots and the printed pages as PNG there.
set -uo pipefail
bin="$1"
src="$2"
for tool in chromium node pdfinfo pdftotext pdftoppm pdfimages python3; do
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
if [ -n "$shots" ]; then
  command -v montage >/dev/null 2>&1 || { echo "FAIL: ATLAS_SHOTS needs ImageMagick's montage" >&2; exit 1; }
  mkdir -p "$shots"
fi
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

# The handbook of the five: no page shows the navigation.
print handbook.html handbook.pdf
n=$(pages handbook.pdf)
for ((p = 1; p <= n; p++)); do
  page_text handbook.pdf "$p" | grep -q -E 'Index|Poster|with the bodies|Every body' &&
    { echo "FAIL: handbook page $p shows the navigation" >&2; fail=1; }
done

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
  pdftoppm -png -r 60 index.pdf "$shots/atlas-index-printed"
fi

# The handbook and the poster of the sample with a campaign file beside it, in both editions: in
# the players' one 216 is charted alone, 608 unknown (and 433, restricted, unknown as the campaign
# file starts it), and no game master's text shows.
mkdir sample
cp "$src/data/SAMPLE.SEC" "$src/data/SAMPLE.DOC" sample/
"$bin" campaign sample/SAMPLE.SEC >/dev/null 2>err || { echo "FAIL: campaign: $(cat err)" >&2; exit 1; }
python3 - sample/SAMPLE.campaign.toml <<'EOF'
import re, sys
path = sys.argv[1]
text = open(path, encoding='utf-8').read()
for code, players in (('216', 'charted'), ('608', 'unknown')):
    text = re.sub(r'(\[system\.%s\]\nname = "[^"]*"\nplayers = )"surveyed"' % code,
                  r'\g<1>"%s"' % players, text)
text = text.replace('# summary = ""\n# notes = ""\n# gm = ""\n', '''summary = "Nineteen systems at the rim of charted space, one jump from the trade lanes."
notes = """
The **Reach** was surveyed a generation ago; only three pairs of systems lie within a jump of each other.
"""
gm = "The ringworld at 433 is inhabited: its builders watch every ship that comes."
''', 1)
system = '''tags = ["garden", "trade"]
summary = "A garden world & a busy <free> port"
notes = """
- Free port in orbit 3, fuel and repairs
- Landing on the garden world by permit only
"""
gm = "The port master sells the survey charts of 433."'''
text = re.sub(r'(\[system\.854\]\nname = "[^"]*"\nplayers = "surveyed"\n)# tags = \[\]\n# summary = ""\n# notes = ""\n# gm = ""',
              lambda m: m.group(1) + system, text)
open(path, 'w', encoding='utf-8').write(text)
EOF
grep -q 'players = "charted"' sample/SAMPLE.campaign.toml && grep -q 'players = "unknown"' sample/SAMPLE.campaign.toml ||
  { echo "FAIL: the test's campaign file was not edited" >&2; exit 1; }
codes=$(awk 'length($0) > 4 {print substr($0, 1, 3)}' "$src/data/SAMPLE.SEC" | tr '\n' ' ')
for edition in full players; do
  extra=()
  [ "$edition" = players ] && extra=(--players)
  "$bin" atlas sample/SAMPLE.SEC --out "book-$edition" --date 2024-05-17 "${extra[@]}" >out 2>err ||
    { echo "FAIL: atlas $edition: $(cat err)" >&2; fail=1; continue; }
  NODE_PATH="$src/tools/browser/node_modules" node "$src/tests/batch/handbook_print.js" \
    "$tmp/book-$edition/handbook.html" "$tmp/book-$edition" "$src" A4 Letter pictures || fail=1
  python3 - "$tmp/book-$edition" "$edition" "$codes" <<'EOF' || fail=1
import json, os, re, subprocess, sys
import xml.etree.ElementTree as ET
folder, edition, codes = sys.argv[1], sys.argv[2], sys.argv[3].split()
failures = []
def fail(message):
    failures.append(message)
    print('FAIL: %s edition: %s' % (edition, message), file=sys.stderr)
left_out = ['433', '608'] if edition == 'players' else []
shown = [c for c in codes if c not in left_out]
paged = [c for c in shown if not (edition == 'players' and c == '216')]

def pdf_pages(name):
    # pdftotext ends every page with a form feed.
    text = subprocess.run(['pdftotext', '-layout', os.path.join(folder, name), '-'],
                          capture_output=True, text=True).stdout
    return text.split('\f')[:-1]

# Printed: at most 24 pages on A4 and on Letter, each with its number at the foot, the cover with
# the title, each system with a page heading exactly one page (its location code and its name).
for paper in ('A4', 'Letter'):
    pages = pdf_pages('handbook-%s.pdf' % paper)
    if len(pages) > 24: fail('%s: %d pages' % (paper, len(pages)))
    for i, text in enumerate(pages, 1):
        if 'Page %d of %d' % (i, len(pages)) not in text: fail('%s page %d has no number' % (paper, i))
    if 'THE SAMPLE SECTOR: THE CORDELIA REACH' not in pages[0]: fail(paper + ': the cover has no title')
    heads = {}
    for i, text in enumerate(pages, 1):
        first = next((l.strip() for l in text.splitlines() if l.strip()), '')
        m = re.match(r'^(\d{3})( .*)?$', first)
        if m: heads.setdefault(m.group(1), []).append(i)
    for code in paged:
        if len(heads.get(code, [])) != 1: fail('%s: %s heads pages %s' % (paper, code, heads.get(code)))
    for code in heads:
        if code not in paged: fail('%s: %s has a page' % (paper, code))
    if paper == 'A4': print('%s edition: %d pages on A4' % (edition, len(pages)))
def pdf_images(name):
    listing = subprocess.run(['pdfimages', '-list', os.path.join(folder, name)], capture_output=True, text=True).stdout
    return len(listing.splitlines()) - 2
if pdf_images('handbook-A4-pictures.pdf') <= pdf_images('handbook-A4.pdf'): fail('the pictures print no more pictures')

# The booklet's pictures are the paper pictures, cut to their parts, on white: palette PNG files
# whose colour 0 is white; white is in every one and the most of all but the bodies' pictures.
def first_colour(path):
    data, at = open(path, 'rb').read(), 8
    while at < len(data):
        size, kind = int.from_bytes(data[at:at + 4], 'big'), data[at + 4:at + 8]
        if kind == b'PLTE': return tuple(data[at + 8:at + 11])
        at += 12 + size
    return None
held = json.load(open(os.path.join(folder, 'handbook.json')))
sizes = {'strip': (1280, 132), 'orbits': (1280, 664), 'chart': (1280, 624), 'slot': (880, 400)}
for image in held['images']:
    src = image['src']
    kind = next((k for k in sizes if '-%s' % k in src or src.startswith(k)), None)
    if not src.endswith('-paper.png') or kind is None: fail('picture %s is not for paper' % src); continue
    if (image['width'], image['height']) != sizes[kind]: fail('picture %s is %dx%d' % (src, image['width'], image['height']))
    if first_colour(os.path.join(folder, src)) != (255, 255, 255): fail('colour 0 of %s is not white' % src)
    if not image['white'] > (0.5 if kind != 'slot' else 0): fail('%s is %.0f %% white' % (src, 100 * image['white']))
if not any(i['inPictures'] for i in held['images']): fail('no body pictures to choose')
labels = [t.split(' ')[0] for t in held['labels']]
if sorted(labels) != sorted(shown): fail('the label layer names %s' % labels)

# The poster parses as SVG and names every system it shows, and none it leaves out.
poster = ET.parse(os.path.join(folder, 'poster.svg')).getroot()
if poster.tag != '{http://www.w3.org/2000/svg}svg' or poster.get('width') != '420mm': fail('poster.svg is no A3 SVG')
texts = [''.join(t.itertext()) for t in poster.iter('{http://www.w3.org/2000/svg}text')]
for code in shown:
    if not any(t.split(' ')[0] == code for t in texts): fail('the poster does not name ' + code)
for code in left_out:
    if any(re.search(r'(^|[^0-9.])%s([^0-9.]|$)' % code, t) for t in texts): fail('the poster shows ' + code)

# The 3-D view's data: on the index the systems the edition shows (of a charted one no page and
# no survey), on a system's page that system and those of them within the jump; none left out.
# The pages share it (sector-view-data.js); a system page's box names its system, whose
# neighbourhood is cut out of it here as the view cuts it.
shared_text = open(os.path.join(folder, 'sector-view-data.js'), encoding='utf-8').read()
prefix, suffix = 'window.sectorViewData = ', ';\n'
if not (shared_text.startswith(prefix) and shared_text.endswith(suffix)): fail('sector-view-data.js is not the data')
shared = json.loads(shared_text[len(prefix):-len(suffix)])
def neighbourhood(code):
    kept = {code} | {r['to'] for r in shared['routes'] if r['from'] == code} | {r['from'] for r in shared['routes'] if r['to'] == code}
    return dict(shared, focus=code, systems=[s for s in shared['systems'] if s['code'] in kept],
                routes=[r for r in shared['routes'] if r['from'] in kept and r['to'] in kept])
views = {}
for name in sorted(os.listdir(folder)):
    if not name.endswith('.html'): continue
    text = open(os.path.join(folder, name), encoding='utf-8').read()
    found = re.findall(r'<div class="sector-view"( data-focus="([^"]*)")?>', text)
    if 'sector-view-data' in text.replace('<script src="sector-view-data.js"></script>', ''):
        fail('%s holds data of its own' % name)
    if name == 'handbook.html' and found: fail('the handbook has a 3-D view')
    if name != 'handbook.html' and len(found) != 1: fail('%s has %d 3-D views' % (name, len(found)))
    if name != 'handbook.html' and '<script src="sector-view-data.js"></script>\n<script src="sector-view.js">' not in text:
        fail('%s does not load the data before the view' % name)
    if found: views[name] = neighbourhood(found[0][1]) if found[0][0] else shared
if 'focus' in views.get('index.html', {'focus': 1}): fail('the index\'s 3-D view is centred on a system')
if [s['code'] for s in views.get('index.html', {}).get('systems', [])] != shown:
    fail('the index\'s 3-D view holds %s' % [s['code'] for s in views.get('index.html', {}).get('systems', [])])
for name, view in views.items():
    held = [s['code'] for s in view['systems']] + [r[e] for r in view['routes'] for e in ('from', 'to')]
    if any(code not in shown for code in held): fail('the 3-D view of %s holds %s' % (name, held))
    if name != 'index.html' and (name != 'system-%s.html' % view.get('focus', '')[:2] or view['focus'] not in shown):
        fail('%s is centred on %s' % (name, view.get('focus')))
    for system in view['systems']:
        if (system['code'] in paged) != ('link' in system) or (system['code'] not in paged and 'bodies' in system['summary']):
            fail('%s: the 3-D view tells of %s: %s' % (name, system['code'], system))

# Nothing of the game master's texts, nor of the unknown system, in any file of the players'.
everything = b''.join(open(os.path.join(folder, f), 'rb').read() for f in sorted(os.listdir(folder)))
for secret in (b'its builders watch', b'sells the survey charts'):
    if (secret in everything) != (edition == 'full'): fail('a game master\'s text in the wrong edition')
if b'A garden world &amp; a busy &lt;free&gt; port' not in everything: fail('the summary is not escaped')
sys.exit(1 if failures else 0)
EOF
  if [ -n "$shots" ] && [ "$edition" = full ]; then
    # The README's pictures: the index with its 3-D view (WebGL from SwiftShader, and the time
    # for the view's first frame), four pages of the handbook (the cover, the chart, the systems
    # and 854's page), the poster.
    shoot() {  # shoot PAGE WIDTH HEIGHT SCALE OUT.png
      chromium --headless --use-angle=swiftshader --enable-unsafe-swiftshader --no-first-run \
        --user-data-dir="$tmp/profile" $([ "$(id -u)" -eq 0 ] && echo --no-sandbox) \
        --hide-scrollbars --window-size="$2,$3" --force-device-scale-factor="$4" \
        --virtual-time-budget=3000 --screenshot="$5" "file://$tmp/book-$edition/$1" >/dev/null 2>&1
    }
    shoot index.html 1300 900 1 "$shots/atlas-index.png"
    shoot poster.svg 1588 1123 0.75 "$shots/poster.png"  # the A3 sheet at 72 pixels an inch
    page=$(for ((p = 1; p <= 24; p++)); do
      pdftotext -f "$p" -l "$p" "book-$edition/handbook-A4.pdf" - 2>/dev/null | grep -m1 -v '^\s*$' |
        grep -q '^854 ' && echo "$p" && break
    done)
    for p in 1 2 3 "$page"; do
      pdftoppm -png -r 45 -f "$p" -l "$p" -singlefile "book-$edition/handbook-A4.pdf" "page-$p"
    done
    montage page-1.png page-2.png page-3.png "page-$page.png" -tile 4x1 -geometry +6+6 \
      -background '#9a9a9a' "$shots/handbook-pages.png"
  fi
done

# Nothing comes from elsewhere: no script, font or style sheet outside the folder (the scripts
# are the 3-D view's, beside the pages, and its data).
if grep -l -E '<script|@import|@font-face|https?://' atlas/*.html atlas/*.css | grep -v -q '^$'; then
  grep -n -E '<script|@import|@font-face|https?://' atlas/*.html atlas/*.css | grep -v 'xmlns="http://www.w3.org/2000/svg"' |
    grep -v -E '^[^:]+:[0-9]+:<script (src="[a-z0-9.-]+\.js"|type="application/json" class="sector-view-data")>' | grep -q . &&
    { echo "FAIL: the atlas reaches out of its folder" >&2; fail=1; }
fi
exit $fail
