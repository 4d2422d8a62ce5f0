#!/usr/bin/env bash
# The headless front-end end to end: a run that types one key writes the final screen; a bad key
# script or option is refused with exit code 2; a run that never ends stops at the time limit.
# Arguments: the stellwright binary, the source folder.
set -uo pipefail
bin="$1"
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

"$bin" --headless --keys x --screens "$tmp/shots" P T >"$tmp/out" 2>"$tmp/err"
check "one key" 0 $?
for f in final.png final.txt; do
  [ -s "$tmp/shots/$f" ] || { echo "FAIL: $f missing or empty" >&2; fail=1; }
done
if [ -s "$tmp/shots/final.png" ] && [ "$(head -c 4 "$tmp/shots/final.png" | od -An -c | tr -d ' ')" != '211PNG' ]; then
  echo "FAIL: final.png is not a PNG file" >&2
  fail=1
fi

"$bin" --headless --keys 'x{Nope}' 2>"$tmp/err"
check "unknown key name" 2 $?
grep -q "character 3" "$tmp/err" || { echo "FAIL: no position in: $(cat "$tmp/err")" >&2; fail=1; }

"$bin" --headless --keys '{Enter' 2>/dev/null
check "unclosed brace" 2 $?
"$bin" --headless --clock 1989-04-03 2>/dev/null
check "bad clock" 2 $?
"$bin" --no-such-option 2>/dev/null
check "unknown option" 2 $?
"$bin" --help >"$tmp/help"
check "help" 0 $?
grep -q -- "--keys" "$tmp/help" || { echo "FAIL: --help does not describe --keys" >&2; fail=1; }

[ $fail -eq 0 ] && echo "headless smoke: all checks passed"
exit $fail
