#!/usr/bin/env bash
# The window front-end is a module (stellwright-window.so) that the executable opens only when
# the window is chosen: the executable does not link SDL2; batch commands, headless runs and
# --help never load it; --window finds the module next to the executable and in the installed
# layout; a missing or broken module gives a clear message and exit code 1 with --window, and the
# automatic choice falls back to headless.
# Arguments: the stellwright binary, the source folder.
set -uo pipefail
bin="$(readlink -f "$1")"
src="$2"
bindir="$(dirname "$bin")"
if [ ! -e "$bindir/stellwright-window.so" ]; then
  echo "window module test skipped: this build has no window front-end"
  exit 0
fi
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
cd "$tmp" || exit 1
cp "$src/data/SAMPLE.SEC" .
fail=0
note() { echo "FAIL: $*" >&2; fail=1; }
expect() {  # expect DESCRIPTION CODE TEXT -- COMMAND...: exit code CODE, TEXT on standard error
  local what="$1" code="$2" text="$3"
  shift 4
  "$@" >"$tmp/out" 2>"$tmp/err" </dev/null
  local got=$?
  [ "$got" = "$code" ] || note "$what: exit code $got, expected $code: $(head -c 600 "$tmp/err")"
  [ -z "$text" ] || grep -qF -- "$text" "$tmp/err" || note "$what: no '$text' in: $(head -c 600 "$tmp/err")"
}
# The shared objects the dynamic loader opens for a run (LD_DEBUG=files lists each as "file=").
loaded() {  # loaded COMMAND...
  env LD_DEBUG=files "$@" 2>&1 >/dev/null </dev/null | sed -n 's/.*file=\([^ ]*\).*/\1/p' | sort -u
}

if command -v readelf >/dev/null 2>&1; then
  readelf -d "$bin" | grep -q 'NEEDED.*SDL' && note "the executable links SDL2"
fi

# Neither a batch command nor a headless run (even with a display named) loads SDL2 or the module.
for run in "help" "report SAMPLE.SEC" "--help" "--headless --keys x P T"; do
  # shellcheck disable=SC2086
  libs="$(loaded env DISPLAY=:99 "$bin" $run)"
  echo "$libs" | grep -q . || note "$run: LD_DEBUG listed no libraries"
  echo "$libs" | grep -qiE 'sdl|stellwright-window|libX11' && note "$run loads: $(echo $libs)"
done

# --window where no display answers (none named, an empty name, a display or a Wayland socket
# that is not there) says so and ends at once, instead of opening an invisible window that waits
# for keys nobody can type.
for display in "-u DISPLAY -u WAYLAND_DISPLAY" "-u DISPLAY WAYLAND_DISPLAY=" "DISPLAY= WAYLAND_DISPLAY=" \
  "-u WAYLAND_DISPLAY DISPLAY=:59999" "-u DISPLAY WAYLAND_DISPLAY=sw-no-such-socket"; do
  # shellcheck disable=SC2086
  expect "--window with $display" 1 "cannot open the window: no display" -- \
    timeout 20 env -u SDL_VIDEODRIVER $display "$bin" --window P T
done

# --window opens the module (here SDL then finds no video driver: the window cannot open).
export SDL_VIDEODRIVER=none SDL_AUDIODRIVER=dummy
expect "--window without a video driver" 1 "cannot open the window" -- "$bin" --window P T
libs="$(loaded "$bin" --window P T)"
echo "$libs" | grep -q "stellwright-window.so" || note "--window did not load the module"
echo "$libs" | grep -q "libSDL2" || note "--window did not load SDL2"

# Without the module next to it (nor in ../lib*/stellwright) the window is refused, and the
# automatic choice runs headless.
mkdir -p "$tmp/alone/bin"
cp "$bin" "$tmp/alone/bin/"
alone="$tmp/alone/bin/stellwright"
expect "--window without the module" 1 "stellwright-window.so is not installed" -- "$alone" --window
grep -q "run it in the terminal with --terminal, or headless" "$tmp/err" ||
  note "no way out offered: $(cat "$tmp/err")"
expect "automatic choice without the module" 0 "not installed (looked for $tmp/alone/bin/" -- \
  env DISPLAY=:99 "$alone" P T
grep -q "running headless without keys" "$tmp/err" || note "no fallback: $(cat "$tmp/err")"
expect "batch command without the module" 0 "" -- "$alone" report SAMPLE.SEC
cmp -s "$tmp/out" <("$bin" report SAMPLE.SEC) || note "the report differs without the module"

# A file of that name that is no module.
echo "not a module" >"$tmp/alone/bin/stellwright-window.so"
expect "--window with a broken module" 1 "cannot load the window front-end" -- "$alone" --window
expect "automatic choice with a broken module" 0 "running headless without keys" -- \
  env DISPLAY=:99 "$alone" P T

# The installed layout: bin/stellwright finds LIBDIR/stellwright/stellwright-window.so.
build="$(dirname "$bindir")"
if [ -f "$build/cmake_install.cmake" ] && command -v cmake >/dev/null 2>&1; then
  if cmake --install "$build" --prefix "$tmp/prefix" >"$tmp/install.log" 2>&1; then
    module="$(find "$tmp/prefix" -name stellwright-window.so)"
    case "$module" in
      "$tmp/prefix"/lib*/stellwright/stellwright-window.so) ;;
      *) note "the module is installed as '$module', not in LIBDIR/stellwright" ;;
    esac
    expect "installed --window" 1 "cannot open the window" -- "$tmp/prefix/bin/stellwright" --window
    loaded "$tmp/prefix/bin/stellwright" --window P T >"$tmp/libs"
    grep -qxF "$module" "$tmp/libs" || note "the installed program did not load $module"
  else
    note "cmake --install failed: $(tail -5 "$tmp/install.log")"
  fi
fi

[ $fail -eq 0 ] && echo "window module test: all checks passed"
exit $fail
