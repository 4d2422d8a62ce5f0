#!/usr/bin/env bash
# The terminal front-end end to end under tmux (its own server, its own pty): the disclaimer and
# the main menu appear, keys are taken, a loaded sector's chart is drawn in half blocks (scaled to
# 80 x 25, and every pixel at 320 x 100), a terminal too small gets a message and the screen comes
# back when it grows again, blinking text blinks, Q and Y quit, and the terminal is left as it was
# found (settings, main screen, cursor shown), also after Ctrl+C. Skipped when tmux is missing.
# Arguments: the stellwright binary, the source folder.
set -uo pipefail
bin="$(realpath "$1")"
if ! command -v tmux >/dev/null 2>&1; then
  echo "terminal tmux: tmux is not installed; skipped"
  exit 0
fi
unset TMUX
tmp="$(mktemp -d)"
sock="stellwright-test-$$-$RANDOM"
tm() { timeout 5 tmux -L "$sock" -f /dev/null "$@"; }
cleanup() {
  tm kill-server >/dev/null 2>&1
  rm -rf "$tmp"
}
trap cleanup EXIT
fail=0

# A sector file with one system, for the chart.
{
  printf '%-39s\r\n' "004G03 1 6 "
  for _ in $(seq 99); do printf '   \r\n'; done
} >"$tmp/TEST.SEC"

# run.sh N: the program's run N, with the terminal's settings before and after it.
cat >"$tmp/run.sh" <<RUN
cd "$tmp" || exit 1
trap : INT  # the script goes on after the program's Ctrl+C
stty -g >stty.before.\$1
echo MARK-BEFORE-RUN
"$bin" --terminal C P T 2>err.txt
echo \$? >exit.code.\$1
stty -g >stty.after.\$1
echo MARK-AFTER-RUN
exec sleep 60
RUN

pane=sw
screen() { tm capture-pane -p -t "$pane" 2>/dev/null; }
# Waiting fails the whole test after 10 s without the text.
wait_for() {  # wait_for TEXT DESCRIPTION
  local end=$((SECONDS + 10))
  while [ $SECONDS -lt $end ]; do
    screen >"$tmp/screen"
    grep -qF -- "$1" "$tmp/screen" && return 0
    sleep 0.1
  done
  echo "FAIL: $2: no '$1' on the screen:" >&2
  cat "$tmp/screen" >&2
  exit 1
}
wait_blocks() {  # wait_blocks N DESCRIPTION: waits for at least N half blocks on the screen
  local end=$((SECONDS + 10)) count=0
  while [ $SECONDS -lt $end ]; do
    count=$(screen | grep -o $'\u2580' | wc -l)
    [ "$count" -ge "$1" ] && return 0
    sleep 0.1
  done
  echo "FAIL: $2: $count half blocks on the screen, expected $1 or more" >&2
  screen >&2
  exit 1
}
wait_gone() {  # wait_gone TEXT DESCRIPTION
  local end=$((SECONDS + 10))
  while [ $SECONDS -lt $end ]; do
    screen >"$tmp/screen"
    grep -qF -- "$1" "$tmp/screen" || return 0
    sleep 0.05
  done
  echo "FAIL: $2: '$1' stays on the screen" >&2
  exit 1
}
keys() { tm send-keys -t "$pane" "$@"; }
restored() {  # restored N: the terminal is as run N found it
  cmp -s "$tmp/stty.before.$1" "$tmp/stty.after.$1" || {
    echo "FAIL: run $1 changed the terminal's settings:" \
      "$(cat "$tmp/stty.before.$1") -> $(cat "$tmp/stty.after.$1")" >&2
    fail=1
  }
  grep -qF "MARK-BEFORE-RUN" "$tmp/screen" || {
    echo "FAIL: run $1 did not restore the main screen" >&2
    fail=1
  }
  local state
  state="$(tm display-message -p -t "$pane" '#{alternate_on} #{cursor_flag}')"
  [ "$state" = "0 1" ] || {
    echo "FAIL: run $1 left the alternate screen on or the cursor hidden: $state" >&2
    fail=1
  }
}

tm new-session -d -s sw -x 80 -y 25 "bash --noprofile --norc $tmp/run.sh 1" </dev/null || {
  echo "FAIL: cannot start tmux" >&2
  exit 1
}

wait_for "Press keys for program options" "main menu"
wait_for "[Q] QUIT" "main menu"
keys L
wait_for "Enter File Name" "load prompt"
keys TEST Enter
wait_for "Press any key to continue" "after loading"
keys Space
wait_for "1 systems in memory" "the sector is loaded"
keys V
wait_for "Press a key to start" "view prompt"
keys Space
# The chart, scaled down to 80 x 25, then with every pixel at 320 x 100.
wait_blocks 300 "chart at 80 x 25"
tm resize-window -t sw -x 320 -y 100
wait_blocks 3000 "chart at 320 x 100"
tm resize-window -t sw -x 60 -y 20
wait_for "at least 80 x 25" "message for a small terminal"
tm resize-window -t sw -x 80 -y 25
wait_blocks 300 "chart after growing again"
keys Enter
wait_for "[Q] QUIT" "back in the main menu"
# The zoom screen's panel at 80 x 25 and larger: its text packed, the subscripts as characters.
keys Z
wait_for "[Z] ZOOM into one solar system" "zoom menu"
keys Z
wait_for "[C] Select system by COORDINATES" "system selection"
keys C
wait_for "Enter first two digits" "coordinates prompt"
keys 00 Enter
wait_for "H He  O N Hal Ar CO₂H₂O CH₄" "the gases at 80 x 25"
wait_for "Star type = G0  g =" "the star's line at 80 x 25"
tm resize-window -t sw -x 200 -y 62
wait_for "H He  O N Hal Ar CO₂H₂O CH₄" "the gases at 200 x 62"
tm resize-window -t sw -x 80 -y 25
keys X
wait_for "[Q] QUIT" "back in the main menu from the zoom"
keys q
# The question blinks: it shows, hides and shows again.
wait_for "Are you SURE you want to quit?" "quit question"
wait_gone "Are you SURE" "blink off phase"
wait_for "Are you SURE you want to quit?" "blink on phase"
keys y
wait_for "MARK-AFTER-RUN" "the shell after the program"

[ "$(cat "$tmp/exit.code.1" 2>/dev/null)" = 0 ] || {
  echo "FAIL: exit code $(cat "$tmp/exit.code.1" 2>/dev/null), errors: $(cat "$tmp/err.txt")" >&2
  fail=1
}
restored 1

# Interrupted by Ctrl+C in the middle of a run, the terminal is restored as well.
tm new-window -t sw -n two "bash --noprofile --norc $tmp/run.sh 2"
pane=sw:two
wait_for "Press keys for program options" "second run"
keys C-c
wait_for "MARK-AFTER-RUN" "the shell after Ctrl+C"
[ "$(cat "$tmp/exit.code.2" 2>/dev/null)" = 130 ] || {
  echo "FAIL: exit code after Ctrl+C $(cat "$tmp/exit.code.2" 2>/dev/null), expected 130" >&2
  fail=1
}
restored 2

# A printer that cannot be written: the program goes on, and once the terminal is back as it
# was, one line says so (on standard error, here the terminal itself).
cat >"$tmp/run3.sh" <<RUN
cd "$tmp" || exit 1
echo MARK-BEFORE-RUN
"$bin" --terminal --printer "$tmp/none/LPT1.PRN" C T
echo MARK-AFTER-RUN
exec sleep 60
RUN
tm new-window -t sw -n three "bash --noprofile --norc $tmp/run3.sh"
pane=sw:three
wait_for "printer" "the printer set-up question"
keys Y
wait_for "Enter page length" "page length prompt"
keys 6 6 Enter
wait_for "Lines long" "page length question"
keys Y
wait_for "[Q] QUIT" "main menu after the printer set-up"
keys q
wait_for "Are you SURE you want to quit?" "quit question"
keys y
wait_for "MARK-AFTER-RUN" "the shell after the run with a failing printer"
tm capture-pane -p -J -t "$pane" >"$tmp/screen"  # wrapped lines joined
notice="stellwright: printer output could not be written: cannot open $tmp/none/LPT1.PRN (no such folder)"
if [ "$(grep -cF "$notice" "$tmp/screen")" != 1 ] ||
  ! sed -n '/MARK-BEFORE-RUN/,/MARK-AFTER-RUN/p' "$tmp/screen" | grep -qF "$notice"; then
  echo "FAIL: no printer notice once after the terminal was restored:" >&2
  cat "$tmp/screen" >&2
  fail=1
fi

[ $fail -eq 0 ] && echo "terminal tmux: all checks passed"
exit $fail
