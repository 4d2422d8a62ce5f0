#!/usr/bin/env bash
# report --format csv parsed by Python's csv module gives, body for body, the values of the JSON
# report; --systems gives a row per system. Arguments: the stellwright binary, the source folder.
set -uo pipefail
bin="$1"
src="$2"
command -v python3 >/dev/null 2>&1 || { echo "report csv test skipped: no python3"; exit 77; }
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
"$bin" report "$src/data/SAMPLE.SEC" --format json --out "$tmp/r.json" || exit 1
"$bin" report "$src/data/SAMPLE.SEC" --format csv --out "$tmp/r.csv" || exit 1
"$bin" report "$src/data/SAMPLE.SEC" --format csv --systems --out "$tmp/s.csv" || exit 1
python3 - "$tmp" <<'PY'
import csv, json, sys
tmp = sys.argv[1]
doc = json.load(open(f"{tmp}/r.json", encoding="utf-8"))
with open(f"{tmp}/r.csv", newline="", encoding="utf-8") as f:
    text = f.read()
assert text.endswith("\r\n"), "rows end with CRLF"
rows = list(csv.DictReader(text.splitlines(keepends=True)))

def flat(value, path, out):
    if isinstance(value, dict):
        for k, v in value.items():
            flat(v, f"{path}.{k}" if path else k, out)
    elif path == "report":
        out[path] = "\n".join(value)
    elif path == "moons":
        out[path] = len(value)
        for i, moon in enumerate(value):
            m = {}
            flat(moon, "moons", m)
            for k, v in m.items():
                out.setdefault(k, [None] * len(value))[i] = v
    elif isinstance(value, list):
        for i, v in enumerate(value):
            flat(v, f"{path}.{i + 1}", out)
    else:
        out[path] = value

def same(expected, text):
    if isinstance(expected, list):
        parts = text.split(";")
        return len(parts) == len(expected) and all(same(e, p) for e, p in zip(expected, parts))
    if expected is None:
        return text == ""
    if isinstance(expected, bool):
        return text == ("true" if expected else "false")
    if isinstance(expected, (int, float)):
        return text != "" and float(text) == float(expected)
    return text == expected

bodies = [(s, b) for s in doc["systems"] for b in s["bodies"]]
assert len(rows) == len(bodies), (len(rows), len(bodies))
failures = 0
for row, (system, body) in zip(rows, bodies):
    expected = {"sector": doc["sector"]}
    expected.update({k: v for k, v in system.items() if k != "bodies"})
    flat(body, "", expected)
    for key, value in expected.items():
        if key not in row or not same(value, row[key]):
            failures += 1
            print(f"FAIL: {system['location']} slot {body['slot']} {key}: {row.get(key)!r} for {value!r}")
    for key, text in row.items():
        if key not in expected and text != "":
            failures += 1
            print(f"FAIL: {system['location']} slot {body['slot']} {key}: {text!r} not in the JSON")
with open(f"{tmp}/s.csv", newline="", encoding="utf-8") as f:
    systems = list(csv.DictReader(f))
assert [s["location"] for s in systems] == [s["location"] for s in doc["systems"]]
for s, j in zip(systems, doc["systems"]):
    assert int(s["bodies"]) == len(j["bodies"]), s
    assert s["restricted"] == ("true" if j["restricted"] else "false"), s
    assert sum(int(s[k]) for k in ("star", "binary-star", "black-hole", "protostar", "asteroid-belt",
        "oxygen-world", "exotic-atmosphere-world", "small-world", "gas-giant", "ringed-gas-giant",
        "exotic-ringworld", "oxygen-ringworld", "dust-cloud")) == len(j["bodies"]), s
sys.exit(1 if failures else 0)
PY
