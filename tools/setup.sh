#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, when any is missing. Runs without
# questions (also as root with no terminal, as on CI); without root or password-less sudo it prints
# the command to run and fails.
set -euo pipefail
packages=(cmake g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev libstb-dev
  libspng-dev zlib1g-dev console-setup-linux libsdl2-dev tmux xvfb xdotool imagemagick clang
  libclang-rt-14-dev clang-tidy chromium poppler-utils nlohmann-json3-dev emscripten groff-base
  man-db dpkg-dev file binutils)

if ! command -v dpkg-query >/dev/null 2>&1; then
  echo "setup: not a Debian system; make sure these (or their equivalents) are installed:" >&2
  echo "  ${packages[*]}" >&2
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
install_browser_driver() {
  # puppeteer-core drives chromium in the browser tests; it lives in the project's own folder.
  local dir
  dir="$(dirname "${BASH_SOURCE[0]}")/browser"
  [ -d "$dir/node_modules/puppeteer-core" ] && return 0
  if ! command -v npm >/dev/null 2>&1; then
    echo "setup: npm not found; the browser tests will be skipped" >&2
    return 0
  fi
  echo "setup: installing the browser test driver into $dir" >&2
  (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error >&2)
}

if [ ${#missing[@]} -eq 0 ]; then
  install_browser_driver
  exit 0
fi

echo "setup: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
apt_install=(apt-get -y -qq -o DPkg::Lock::Timeout=300 install "${missing[@]}")
if [ "$(id -u)" -eq 0 ]; then
  apt-get -qq -o DPkg::Lock::Timeout=300 update
  "${apt_install[@]}"
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  sudo env DEBIAN_FRONTEND=noninteractive apt-get -qq -o DPkg::Lock::Timeout=300 update
  sudo env DEBIAN_FRONTEND=noninteractive "${apt_install[@]}"
else
  echo "setup: missing packages; install them with:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
install_browser_driver
