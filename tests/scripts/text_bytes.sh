#!/usr/bin/env bash
# Texts from files of every byte value reach the pages, the poster, the JSON and the CSV as text,
# never as markup or a formula: sectors whose records hold every byte (but the line ends) and
# whose file names hold every byte a name can (all but 0 and the separators "/" and "\"), some
# starting like markup ("<s>", "<h1", "<a ") or a formula ("=1+", "@A1"), written by atlas, render
# and report --format json / csv (--systems too), checked with Python's HTML parser (only the tags
# an atlas of the sample has, one table row and one link a system, each record's text as the
# screen shows it), its XML parser (the poster), json, csv and a strict UTF-8 decoder.
# Arguments: the stellwright binary, the source folder.
set -uo pipefail
bin="$1"
src="$2"
command -v python3 >/dev/null 2>&1 || { echo "text bytes test skipped: no python3"; exit 77; }
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
python3 - "$bin" "$src" "$tmp" <<'PY'
import csv, glob, io, json, os, re, subprocess, sys
from html.parser import HTMLParser
from xml.etree import ElementTree

binary, src, tmp = sys.argv[1:4]
os.chdir(tmp)
failures = []

def fail(text):
    if text not in failures:
        failures.append(text)

# The screen's characters of the control codes and 127; the rest of code page 437 as Python has it.
PICTURES = "\u0020\u263a\u263b\u2665\u2666\u2663\u2660\u2022\u25d8\u25cb\u25d9\u2642\u2640\u266a" \
    "\u266b\u263c\u25ba\u25c4\u2195\u203c\u00b6\u00a7\u25ac\u21a8\u2191\u2193\u2192\u2190\u221f" \
    "\u2194\u25b2\u25bc"
def screen(raw):
    return "".join(PICTURES[b] if b < 32 else "\u2302" if b == 127 else bytes([b]).decode("cp437")
                   for b in raw)
def spreadsheet(text):
    return "'" + text if text[:1] and text[0] in "=+-@\t\r" else text

def record(start, tail):
    return bytes(start) + b"F02 0 0 2 3" + bytes(tail) + b"  S"

# Records: the first valid, then markup and formulas at the start, then every byte value.
starts = [b"<s>", b"<h1", b"<a ", b"=1+", b"+1-", b"-2-", b"@A1", b"&am", b"\"'>", b"\x82\x9c\xe9"]
values = [b for b in range(256) if b not in (10, 13)]
records = [b"003F02 0 0 2 3"] + [record(s, b"") for s in starts]
for i in range(0, len(values), 4):
    chunk = list(values[i:i + 4]) + [65] * (4 - len(values[i:i + 4]))
    # Bytes as coordinates, as the second character of the star's code (which the chart's labels
    # and the poster show) and in an orbit.
    records.append(b"5" + bytes(chunk[:2]) + b"F" + bytes(chunk[2:3]) + b"2 0 0 2 3" +
                   bytes(chunk[3:]) + b"  S")
records += [b"   "] * (100 - len(records))
os.mkdir("in")
def sector(path, lines):
    with open(path, "wb") as f:
        f.write(b"".join(line + b"\r\n" for line in lines))
sector(b"in/RECORDS.SEC", records)
# For render, which is slower: the markup and the records with control codes and 127 to 159.
few = records[:1 + len(starts)] + [r for r in records[1 + len(starts):]
                                   if any(b < 32 or 127 <= b < 160 for b in r[:3] + r[14:])]
sector(b"in/FEW.SEC", few + [b"   "] * (100 - len(few)))
# Names: every byte a file name may hold (a backslash is a separator to the program, as "/" is), in
# pieces, each a sector of one system.
nameBytes = [b for b in range(1, 256) if b not in b"/\\"]
names = [b"<h1>" + bytes(nameBytes[i:i + 50]) + b".SEC" for i in range(0, len(nameBytes), 50)]
names += [b"=1+2.SEC", b"@A1.SEC", b"-x.SEC"]
for name in names:
    sector(b"in/" + name, [b"003F02 0 0 2 3"] + [b"   "] * 99)
inputs = [b"in/RECORDS.SEC"] + [b"in/" + n for n in names]

def run(*args):
    done = subprocess.run([binary.encode()] + [a if isinstance(a, bytes) else a.encode()
                                              for a in args], capture_output=True)
    if done.returncode != 0:
        fail(f"{args[:3]}: exit code {done.returncode}: {done.stderr[-300:]!r}")
    return done

def utf8(path):
    data = open(path, "rb").read()
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError as e:
        fail(f"{path!r} is not UTF-8: {e}")
        return data.decode("utf-8", "replace")

# --- JSON: the record and the name as code page 437 text. ---
run("report", *inputs, "--format", "json", "--out", "r.json")
doc = json.loads(utf8("r.json"))
sectors = doc if isinstance(doc, list) else [doc]
for path, got in zip(inputs, sectors):
    if got["sector"] != os.path.basename(path).decode("cp437"):
        fail(f"JSON sector {got['sector']!r} for {path!r}")
jsonRecords = {(s["x"], s["y"]): s for s in sectors[0]["systems"]}
for cell, raw in enumerate(records):
    if raw == b"   ":
        continue
    got = jsonRecords.get(divmod(cell, 10))
    if got is None or got["record"] != raw.decode("cp437"):
        fail(f"JSON record of cell {cell}: {got and got['record']!r} for {raw!r}")

# --- CSV: a row for every body or system, texts as the screen shows them, formulas as text. ---
for table, extra in (("b.csv", []), ("s.csv", ["--systems"])):
    run("report", *inputs, "--format", "csv", *extra, "--out", table)
    rows = list(csv.reader(io.StringIO(utf8(table), newline="")))
    header = rows[0]
    if any(len(row) != len(header) for row in rows):
        fail(f"{table}: rows of another length than the header")
    seen = {}
    for row in rows[1:]:
        cells = dict(zip(header, row))
        seen.setdefault((cells["sector"], cells["x"], cells["y"]), cells)
        if cells["location"] != cells["x"] + cells["y"] + cells["z"]:
            fail(f"{table}: location {cells['location']!r} in cell {cells['x']}{cells['y']}")
        for key, value in cells.items():
            number = re.fullmatch(r"-[0-9.e+-]+", value)
            if value[:1] in ("=", "+", "@", "\t", "\r") or (value[:1] == "-" and not number):
                fail(f"{table}: {key} {value!r} reads as a formula")
    for path in inputs:
        name = spreadsheet(screen(os.path.basename(path)))
        if not any(key[0] == name for key in seen):
            fail(f"{table}: no row of the sector {name!r}")
    for cell, raw in enumerate(records):
        if raw == b"   ":
            continue
        got = seen.get(("RECORDS.SEC", str(cell // 10), str(cell % 10)))
        if got is None or got["record"] != spreadsheet(screen(raw)):
            fail(f"{table}: record of cell {cell}: {got and got['record']!r} for {raw!r}")

# --- Pages: only the tags of the sample's pages, a row and a link a system, records as text. ---
class Page(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.tags, self.links, self.rows, self.codes, self.titles = set(), [], 0, [], []
        self.inside = None
    def handle_starttag(self, tag, attrs):
        self.tags.add(tag)
        if tag == "a":
            self.links.append(dict(attrs).get("href"))
        if tag == "tr":
            self.rows += 1
        if tag in ("code", "title"):
            self.inside = tag
            (self.codes if tag == "code" else self.titles).append("")
    def handle_endtag(self, tag):
        if tag == self.inside:
            self.inside = None
    def handle_data(self, data):
        if self.inside:
            (self.codes if self.inside == "code" else self.titles)[-1] += data

def parse(path):
    text = utf8(path)
    for ref in re.findall(r"&#([0-9]+);", text):
        if int(ref) < 32 or 127 <= int(ref) < 160:
            fail(f"{path}: a reference to the control character {ref}")
    if re.search(r"[\x00-\x08\x0b\x0c\x0e-\x1f\x7f-\x9f]", text):
        fail(f"{path}: a control character")
    page = Page()
    page.feed(text)
    page.close()
    return page

def tags(folder):
    found = set()
    for path in glob.glob(f"{folder}/*.html"):
        found |= parse(path).tags
    return found

run("atlas", f"{src}/data/SAMPLE.SEC", "--out", "sample-atlas", "--scale", "1")
run("render", f"{src}/data/SAMPLE.SEC", "--out", "sample-render", "--scale", "1")
atlasTags, renderTags = tags("sample-atlas"), tags("sample-render")
systems = [cell for cell, raw in enumerate(records) if raw > b"!"]
run("atlas", "in/RECORDS.SEC", "--out", "atlas", "--scale", "1")
if tags("atlas") - atlasTags:
    fail(f"atlas: tags {tags('atlas') - atlasTags} that the sample's atlas has not")
index = parse("atlas/index.html")
pages = [f"system-{cell:02d}.html" for cell in systems]
linked = [link for link in index.links if link in pages]
if sorted(set(linked)) != sorted(pages):
    fail(f"atlas index: links to {len(set(linked))} of the {len(pages)} system pages")
for cell in systems:
    page = parse(f"atlas/system-{cell:02d}.html")
    if screen(records[cell]) not in page.codes:
        fail(f"atlas system {cell:02d}: no record {screen(records[cell])!r} in {page.codes[:3]!r}")
# The poster (SVG) read by a strict XML parser: its title is the name as the screen shows it.
def poster(folder):
    try:
        root = ElementTree.fromstring(utf8(f"{folder}/poster.svg"))
    except ElementTree.ParseError as e:
        fail(f"{folder}/poster.svg: {e}")
        return None
    title = root.find("{http://www.w3.org/2000/svg}title")
    return None if title is None else title.text
poster("atlas")
for i, name in enumerate(names):
    run("atlas", b"in/" + name, "--out", f"named{i}", "--scale", "1")
    title = parse(f"named{i}/index.html").titles
    if title[:1] != [screen(name)]:
        fail(f"atlas of {name!r}: title {title[:1]!r}")
    if poster(f"named{i}") != screen(name):
        fail(f"poster of {name!r}: title {poster(f'named{i}')!r}")
run("render", "in/FEW.SEC", "--out", "render", "--scale", "1")
if tags("render") - renderTags:
    fail(f"render: tags {tags('render') - renderTags} that the sample's render has not")
page = parse("render/index.html")
for raw in few:
    if raw > b"!" and screen(raw) not in page.codes:
        fail(f"render index: no record {screen(raw)!r}")

for text in failures[:20]:
    print("FAIL:", text[:300], file=sys.stderr)
if len(failures) > 20:
    print(f"FAIL: ... {len(failures)} failures in all", file=sys.stderr)
sys.exit(1 if failures else 0)
PY
