#!/usr/bin/env bash
# The window front-end under a virtual X server: the window opens and shows the disclaimer, takes
# the keys typed into it, shows each screen exactly as the headless front-end renders it (same
# pixels once magnified into the 4:3 picture), writes a screenshot with F12, beeps with each key
# read, waits for a key using almost no processor time, and ends when the user quits.
# Arguments: the stellwright binary, the source folder.
set -uo pipefail
bin="$(readlink -f "$1")"
if [ ! -e "$(dirname "$bin")/stellwright-window.so" ]; then
  echo "window test skipped: this build has no window front-end"
  exit 0
fi
for tool in Xvfb xdotool import convert compare od; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "window test skipped: $tool is not installed (tools/setup.sh installs it)"
    exit 0
  fi
done

tmp="$(mktemp -d)"
xvfb_pid="" sw_pid="" prog_pid=""
cleanup() {
  [ -n "$sw_pid" ] && kill "$sw_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
cd "$tmp" || exit 1
fail=0
note() { echo "FAIL: $*" >&2; fail=1; }

# A display of our own: Xvfb picks a free number and writes it to fd 3.
exec 3>"$tmp/display"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.05; done
[ -s "$tmp/display" ] || { echo "FAIL: Xvfb did not start: $(cat "$tmp/xvfb.log")" >&2; exit 1; }
export DISPLAY=":$(head -1 "$tmp/display")"
# The X display only: a failed connection is reported, not followed by a try at Wayland.
export SDL_VIDEODRIVER=x11

clock=1989-04-03T09:05:00.00
# The screens as the headless front-end renders them, magnified to the window's picture.
expect() {  # expect NAME KEYS
  "$bin" --headless --clock "$clock" --keys "$2" --screens "$tmp/h_$1" C P T >/dev/null 2>&1
  convert "$tmp/h_$1/final.png" -sample '640x480!' -sample '1280x960!' "$tmp/expected_$1.png"
}
expect disclaimer ''
expect menu ' '
expect quit ' Q'

# Waits (up to 10 s) until the window shows the screen NAME; leaves the last capture behind.
shows() {  # shows NAME
  local diff=""
  for _ in $(seq 50); do
    import -window "$win" "$tmp/window_$1.png" 2>/dev/null &&
      diff="$(compare -metric AE "$tmp/window_$1.png" "$tmp/expected_$1.png" null: 2>&1)"
    [ "$diff" = "0" ] && return 0
    sleep 0.2
  done
  note "the window does not show the $1 screen ($diff pixels differ)"
  return 1
}
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# The disk audio driver writes the beeper's samples to a file. D-Bus's allocations kept to the
# end are suppressed by the test's LSAN_OPTIONS.
# Sets win to the program's window, waiting up to 30 s for it to appear ("" when it does not).
find_window() {
  win=""
  for _ in $(seq 300); do
    win="$(xdotool search --name '^Stellwright' 2>/dev/null | head -1)"
    [ -n "$win" ] && break
    sleep 0.1
  done
}

run_window() {  # run_window [ENV...]
  env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$tmp/audio.raw" "$@" \
    timeout 60 "$bin" --window --clock "$clock" C P T >"$tmp/out" 2>"$tmp/err" &
  sw_pid=$!
  find_window
  [ -n "$win" ] || { echo "FAIL: no window: $(cat "$tmp/err")" >&2; exit 1; }
  # The program itself runs under timeout, as its child.
  prog_pid="$(cat "/proc/$sw_pid/task/$sw_pid/children" 2>/dev/null | awk '{print $1}')"
  [ -n "$prog_pid" ] || { echo "FAIL: no program process under $sw_pid" >&2; exit 1; }
  grep -q '/stellwright-window\.so$' "/proc/$prog_pid/maps" ||
    note "the window does not come from the module stellwright-window.so"
}

run_window
size="$(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: //p')"
[ "$size" = "1280x960" ] || note "window size $size, expected 1280x960 (twice 640 x 480)"
shows disclaimer

xdotool type --window "$win" ' '
shows menu

# F12: a PNG of the screen in the current folder, named in the title.
xdotool key --window "$win" F12
for _ in $(seq 50); do [ -s "$tmp/stellwright-001.png" ] && break; sleep 0.1; done
if [ -s "$tmp/stellwright-001.png" ]; then
  [ "$(compare -metric AE "$tmp/stellwright-001.png" "$tmp/h_menu/final.png" null: 2>&1)" = "0" ] ||
    note "the F12 screenshot differs from the headless one"
  xdotool getwindowname "$win" | grep -q "stellwright-001.png" ||
    note "the title does not name the screenshot: $(xdotool getwindowname "$win")"
else
  note "F12 wrote no screenshot"
fi

xdotool type --window "$win" 'Q'
shows quit

# Waiting for a key sleeps, with blinking text too (the warning screen): under 5 % of a core in
# this sanitizer build, whose every redraw of the blink costs several times a release build's,
# measured on a busy machine; a program that polls instead of sleeping uses a whole core.
idle() {  # idle WHAT
  local before after percent
  before="$(cpu_ticks "$prog_pid")"
  sleep 3
  after="$(cpu_ticks "$prog_pid")"
  percent="$(awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" \
    'BEGIN { printf "%.1f", t * 100 / hz / 3 }')"
  echo "window test: waiting for a key $1 used $percent % of a core"
  awk -v p="$percent" 'BEGIN { exit !(p < 5) }' || note "waiting for a key $1 used $percent %"
}
idle "on the quit question"
xdotool type --window "$win" 'NV'
sleep 0.5
idle "on a blinking warning"
xdotool type --window "$win" ' Q'
shows quit
xdotool type --window "$win" 'Y'
for _ in $(seq 100); do kill -0 "$sw_pid" 2>/dev/null || break; sleep 0.1; done
wait "$sw_pid"
code=$?
sw_pid=""
[ "$code" = "0" ] || note "quitting ended with exit code $code: $(grep -v '^ALSA\|^CRITICAL' "$tmp/err")"

# Every key read beeps: the samples hold a tone, not too loud (its pitch is checked by the unit
# tests).
if [ -s "$tmp/audio.raw" ]; then
  od -An -td2 -v -w2 "$tmp/audio.raw" | awk '
    { s = $1 + 0; if (s != 0) tone++; if (s > peak) peak = s }
    END { if (!tone) { print "no tone"; exit 1 }
          printf "window test: beep peak %d of 32767, %d samples of tone\n", peak, tone
          if (peak > 4096) { print "too loud"; exit 1 } }' || note "the beep: see above"
else
  note "no sound samples written"
fi

[ -n "${KEEP_AUDIO:-}" ] && cp "$tmp/audio.raw" "$KEEP_AUDIO"

# Without a sound device the window says nothing on standard error (the sound library's own
# reports of its search included), and one line with --verbose.
for verbose in "" --verbose; do
  env SDL_AUDIODRIVER=alsa AUDIODEV=stellwright-no-such-device \
    timeout 60 "$bin" --window $verbose --clock "$clock" C P T >"$tmp/out" 2>"$tmp/err" &
  sw_pid=$!
  find_window
  [ -n "$win" ] || note "no window without a sound device: $(cat "$tmp/err")"
  shows disclaimer
  kill "$sw_pid" 2>/dev/null
  wait "$sw_pid" 2>/dev/null
  sw_pid=""
  lines="$(wc -l <"$tmp/err")"
  if [ -z "$verbose" ]; then
    [ "$lines" = 0 ] || note "without a sound device the window wrote on standard error: $(cat "$tmp/err")"
  else
    [ "$lines" = 1 ] && grep -q '^stellwright: no sound (' "$tmp/err" ||
      note "with --verbose and no sound device, expected one line: $(cat "$tmp/err")"
  fi
done

# The same screen through OpenGL (leaks of its drivers, once unloaded, are not checked).
rm -f "$tmp/window_"*.png
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" run_window SDL_AUDIODRIVER=dummy \
  SDL_RENDER_DRIVER=opengl SDL_FRAMEBUFFER_ACCELERATION=1
shows disclaimer
kill "$sw_pid" 2>/dev/null
wait "$sw_pid" 2>/dev/null
sw_pid=""

[ $fail -eq 0 ] && echo "window test: all checks passed"
exit $fail
