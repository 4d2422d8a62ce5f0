#!/usr/bin/env bash
# The package sets of tools/setup.sh: a name a line; the run set (what ./run installs) is part
# of the test set and holds none of the test kit's heavy packages; on a Debian system that ran
# ./test every package of the test set is installed.
# Arguments: the stellwright binary (unused), the source folder.
set -uo pipefail
setup="$2/tools/setup.sh"
fail=0
note() { echo "FAIL: $*" >&2; fail=1; }

run_set="$("$setup" --list run)" || note "--list run failed"
web_set="$("$setup" --list web)" || note "--list web failed"
test_set="$("$setup" --list test)" || note "--list test failed"
for set in run_set web_set test_set; do
  [ -n "${!set}" ] || note "$set is empty"
  bad="$(grep -vE '^[a-z0-9][a-z0-9+.-]+$' <<<"${!set}")"
  [ -z "$bad" ] || note "$set has lines that are not package names: $bad"
done
for heavy in emscripten chromium clang-tidy libgtest-dev lintian; do
  grep -qx "$heavy" <<<"$run_set" && note "the run set holds $heavy"
  grep -qx "$heavy" <<<"$test_set" || note "the test set lacks $heavy"
done
grep -qx libsdl2-dev <<<"$run_set" || note "the run set lacks SDL2 (the window)"
grep -qx emscripten <<<"$web_set" || note "the web set lacks emscripten"
grep -qx libjs-three <<<"$run_set" || note "the run set lacks libjs-three (the atlas's 3-D view)"
grep -qx esbuild <<<"$run_set" || note "the run set lacks esbuild (the 3-D view's files, minified)"
missing="$(comm -23 <(printf '%s\n' "$run_set" "$web_set" | sort -u) <(sort -u <<<"$test_set"))"
[ -z "$missing" ] || note "the test set lacks what the run and web sets hold: $missing"
"$setup" --list nothing >/dev/null 2>&1 && note "--list of an unknown set succeeded"

if command -v dpkg-query >/dev/null 2>&1; then
  for p in $test_set; do
    [ "$p" = npm ] && command -v npm >/dev/null 2>&1 && continue  # Node.js may bring its own
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
      note "$p of the test set is not installed"
  done
fi
[ $fail -eq 0 ] && echo "setup sets: all checks passed"
exit $fail
