#!/usr/bin/env bash
# Installs the Debian packages of one set when any of them is missing:
#
#   tools/setup.sh [run]    what building and running the program needs, the window included
#   tools/setup.sh web      the run set and what the web page needs (Emscripten; ./run --web)
#   tools/setup.sh test     everything the tests, CI and the developer's tools need, the two sets
#                           above included, and the browser test driver (npm, into tools/browser)
#   tools/setup.sh --list SET   prints the set's packages, a name a line, and installs nothing
#
# It prints one line for what it installs; apt's log goes to a file, which that line names when
# the installation fails. Runs without questions (also as root with no terminal, as on CI);
# without root or password-less sudo it prints the command to run and fails.
set -euo pipefail

# The atlas's 3-D view and the web page's draw with three.js (libjs-three); the build minifies the
# view's own script and style sheet with esbuild.
run_packages=(cmake g++ make pkg-config libcli11-dev libspng-dev zlib1g-dev nlohmann-json3-dev
  console-setup-linux libsdl2-dev libtomlplusplus-dev libmd4c-html0-dev libjs-three esbuild)
# Node runs the page's server, tools/web_server.js.
web_packages=(emscripten libstb-dev python3 nodejs)
# Unit tests and benchmarks; the whole-program tests (the terminal under tmux, the window under
# Xvfb, pictures, printed pages, the manual page, the Debian package and its lintian check, the
# desktop entry and file type); the clang build with the fuzzers and clang-tidy; the browser.
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev tmux xvfb xdotool imagemagick
  poppler-utils groff-base man-db dpkg-dev file binutils lintian desktop-file-utils
  libglib2.0-bin shared-mime-info clang libclang-rt-14-dev clang-tidy clang-format chromium nodejs
  npm)

usage() {
  echo "usage: tools/setup.sh [run|web|test] | --list run|web|test" >&2
  exit 2
}

set_packages() {  # set_packages SET: the packages of SET in `packages`
  case "$1" in
    run) packages=("${run_packages[@]}") ;;
    web) packages=("${run_packages[@]}" "${web_packages[@]}") ;;
    test) packages=("${run_packages[@]}" "${web_packages[@]}" "${test_packages[@]}") ;;
    *) usage ;;
  esac
}

if [ "${1:-}" = "--list" ]; then
  [ $# -eq 2 ] || usage
  set_packages "$2"
  printf '%s\n' "${packages[@]}"
  exit 0
fi
[ $# -le 1 ] || usage
set_name="${1:-run}"
set_packages "$set_name"
here="$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")" && pwd)"

if ! command -v dpkg-query >/dev/null 2>&1; then
  echo "setup: not a Debian system; make sure these (or their equivalents) are installed:" >&2
  echo "  ${packages[*]}" >&2
  exit 0
fi

# Whether the package is installed. npm also counts as there when the command is: Node.js from
# another source than Debian brings its own (and Debian's npm would conflict with it).
installed() {
  [ "$1" = npm ] && command -v npm >/dev/null 2>&1 && return 0
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

# Runs the command with its output in a log file, on one line of the terminal: "WHAT ... done",
# or "WHAT ... failed (log: FILE)" and a non-zero exit.
quietly() {
  local what="$1" log
  shift
  log="$(mktemp "${TMPDIR:-/tmp}/stellwright-setup.XXXXXX.log")"
  printf 'setup: %s ... ' "$what" >&2
  if "$@" >"$log" 2>&1; then
    echo "done" >&2
    rm -f "$log"
  else
    echo "failed (log: $log)" >&2
    exit 1
  fi
}

apt_install() {  # apt_install PACKAGE...: as root, or through password-less sudo
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q -o DPkg::Lock::Timeout=300 update &&
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
      apt-get -y -q -o DPkg::Lock::Timeout=300 install "$@"
}

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ] && ! { command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; }; then
    echo "setup: missing packages; install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  quietly "installing ${missing[*]}" apt_install "${missing[@]}"
fi

# puppeteer-core drives chromium in the browser tests; it lives in the project's own folder.
if [ "$set_name" = test ] && [ ! -d "$here/browser/node_modules/puppeteer-core" ]; then
  quietly "installing the browser test driver (puppeteer-core) into tools/browser" \
    bash -c 'cd "$1" && npm ci --no-audit --no-fund' npm "$here/browser"
fi
