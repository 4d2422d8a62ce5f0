#!/usr/bin/env bash
# The manual page docs/stellwright.1: groff and man render it without a warning, and it names
# every switch, front-end option, batch command with its options, and exit code that the
# program's own --help texts give.
# Arguments: the stellwright binary, the source folder.
set -uo pipefail
bin="$(readlink -f "$1")"
page="$2/docs/stellwright.1"
if ! command -v groff >/dev/null 2>&1 || ! command -v man >/dev/null 2>&1; then
  echo "manual page test skipped: groff or man is not installed (tools/setup.sh installs them)"
  exit 0
fi
fail=0
note() { echo "FAIL: $*" >&2; fail=1; }

warnings="$(groff -ww -man -z -t "$page" 2>&1)"
[ -z "$warnings" ] || note "groff -ww warns: $warnings"
warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=w -l "$page" 2>&1 >/dev/null)"
[ -z "$warnings" ] || note "man -l warns: $warnings"
text="$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$page" 2>/dev/null)"

names() { grep -o -- '--[a-z][a-z-]*' | sort -u; }
for option in $("$bin" --help | names); do
  grep -q -- "$option" <<<"$text" || note "the page does not name $option"
done
for command in generate report render atlas analyse campaign help; do
  grep -q "^   $command" <<<"$text" || grep -q "^       stellwright $command" <<<"$text" ||
    note "the page does not describe the command $command"
  for option in $("$bin" "$command" --help | names); do
    grep -q -- "$option" <<<"$text" || note "the page does not name $command $option"
  done
done
for switch in S C M1 M2 P T; do
  grep -q "^       $switch  " <<<"$text" || note "the page does not describe the switch $switch"
done
for code in 0 1 2 3; do
  grep -A40 '^EXIT STATUS' <<<"$text" | grep -q "^       $code  " || note "the page does not describe exit code $code"
done
[ $fail -eq 0 ] && echo "manual page: all checks passed"
exit $fail
