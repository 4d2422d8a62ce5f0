#!/usr/bin/env bash
# The Debian package end to end: cpack makes the .deb of the build folder it is given (the build
# this test runs in: what is packaged is what `cmake --install` installs, the same for every
# build type), its dependencies are the packages of exactly the shared libraries the program is
# linked with and libjs-three (whose three.js the atlas copies), and the program unpacked with dpkg -x into a temporary root runs from there and
# finds its shipped files in that root's share/stellwright. The manual page renders without
# warnings, and the desktop entry, icons, bash completion and docs are in place. lintian finds
# neither an error nor a warning in it (the overrides it is told of are explained in
# packaging/lintian-overrides).
# Arguments: the build folder, the source folder.
set -uo pipefail
build="$(readlink -f "$1")"
src="$(readlink -f "$2")"
for tool in cpack dpkg-deb dpkg-shlibdeps readelf ldd man; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "package test skipped: $tool is not installed (tools/setup.sh installs it)"
    exit 0
  fi
done
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail=0
note() { echo "FAIL: $*" >&2; fail=1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1 || {
  cat "$tmp/cpack.log" >&2
  echo "FAIL: cpack could not make the package" >&2
  exit 1
}
grep -i 'warning' "$tmp/cpack.log" >&2 && note "cpack warned (above)"
deb="$(ls "$tmp"/out/stellwright_*.deb 2>/dev/null | head -1)"
[ -n "$deb" ] || { echo "FAIL: no stellwright_*.deb in $tmp/out" >&2; exit 1; }
echo "package test: $(basename "$deb"), $(stat -c %s "$deb") bytes"

# lintian: no error, no warning (its notes, "I:" lines, are allowed).
if command -v lintian >/dev/null 2>&1; then
  if ! lintian --fail-on error,warning "$deb" >"$tmp/lintian.log" 2>&1 ||
    grep -qE '^[EW]: ' "$tmp/lintian.log"; then
    note "lintian: $(grep -v 'root privileges' "$tmp/lintian.log")"
  fi
else
  note "lintian is not installed (tools/setup.sh test installs it)"
fi

root="$tmp/root"
dpkg -x "$deb" "$root" || { echo "FAIL: dpkg -x failed" >&2; exit 1; }
bin="$root/usr/bin/stellwright"
[ -x "$bin" ] || { echo "FAIL: no usr/bin/stellwright in the package" >&2; exit 1; }
version="$(dpkg-deb -f "$deb" Version)"
latest="$(zcat "$root/usr/share/doc/stellwright/changelog.Debian.gz" 2>/dev/null | head -1)"
[ "$(sed 's/.*(\(.*\)).*/\1/' <<<"$latest")" = "$version" ] ||
  note "the changelog's latest entry ($latest) is not the package's version $version"

# Dependencies: one package for each shared library that the program or its window module
# needs, and no other.
depends="$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/(.*)//; s/ //g' | sort -u)"
needed=""
elves="$bin $(find "$root/usr/lib" -name '*.so' 2>/dev/null)"
for elf in $elves; do
for lib in $(readelf -d "$elf" | sed -n 's/.*NEEDED.*\[\(.*\)\]/\1/p'); do
  path="$(ldd "$elf" 2>/dev/null | awk -v l="$lib" '$1 == l { print $3 }')"
  [ -n "$path" ] || { note "ldd does not find $lib"; continue; }
  package=""
  for candidate in "$path" "$(readlink -f "$path")" "/usr$path" "${path#/usr}"; do
    package="$(dpkg -S "$candidate" 2>/dev/null | head -1 | cut -d: -f1)" && [ -n "$package" ] && break
  done
  [ -n "$package" ] || { note "no Debian package holds $path"; continue; }
  needed="$needed"$'\n'"$package"
done
done
# And the package of three.js, which the atlas copies into its folder for the 3-D view.
three="$(sed -n 's/^STELLWRIGHT_THREE_JS:FILEPATH=//p' "$build/CMakeCache.txt")"
package="$(dpkg -S "$three" 2>/dev/null | head -1 | cut -d: -f1)"
[ "$package" = libjs-three ] || note "three.js ($three) is not libjs-three's but [$package]'s"
needed="$needed"$'\n'"$package"
needed="$(echo "$needed" | sed '/^$/d' | sort -u)"
[ "$depends" = "$needed" ] ||
  note "the package depends on [$(echo $depends)], the program's libraries are in [$(echo $needed)]"

# The unpacked program runs and finds its shipped files below the temporary root.
mkdir -p "$tmp/here" && cd "$tmp/here" || exit 1
"$bin" --version | grep -q "Stellwright 1.22" || note "the unpacked program does not run"
cmp -s "$root/usr/share/stellwright/SAMPLE.SEC" "$src/data/SAMPLE.SEC" ||
  note "the package's SAMPLE.SEC is not the shipped one"
"$bin" analyse SAMPLE.SEC >"$tmp/sample.txt" 2>"$tmp/err" || note "analyse SAMPLE.SEC: $(cat "$tmp/err")"
"$bin" analyse "$src/data/SAMPLE.SEC" >"$tmp/expected.txt" 2>/dev/null
cmp -s "$tmp/sample.txt" "$tmp/expected.txt" || note "the unpacked program's SAMPLE.SEC analysis differs"
# It is the root's copy that the program reads (not the source tree's): changed there, the
# analysis follows it.
"$bin" generate --seed 77 --out "$tmp/other" --name OTHER >/dev/null || note "generate failed"
cp "$tmp/other/OTHER.SEC" "$root/usr/share/stellwright/SAMPLE.SEC"
"$bin" analyse SAMPLE.SEC >"$tmp/changed.txt" 2>/dev/null
"$bin" analyse "$tmp/other/OTHER.SEC" >"$tmp/other.txt" 2>/dev/null
cmp -s "$tmp/changed.txt" "$tmp/other.txt" ||
  note "the unpacked program does not read SAMPLE.SEC from its own share/stellwright"
# The atlas: its 3-D view's three.js is libjs-three's.
"$bin" atlas SAMPLE.SEC --out "$tmp/atlas" >/dev/null 2>"$tmp/err" || note "atlas: $(cat "$tmp/err")"
cmp -s "$tmp/atlas/three.min.js" "$three" || note "the atlas's three.min.js is not libjs-three's"
# The window front-end's module is found below the root: on a display that does not exist the
# window is tried (SDL loaded from the module), and only then fails.
if [ -n "$(find "$root/usr/lib" -name 'stellwright-window.so' 2>/dev/null)" ]; then
  env -u WAYLAND_DISPLAY DISPLAY=:59999 SDL_VIDEODRIVER=x11 timeout 30 "$bin" --window C P T \
    >/dev/null 2>"$tmp/err" </dev/null
  grep -q "cannot open the window" "$tmp/err" ||
    note "the unpacked program does not load its window module: $(cat "$tmp/err")"
fi
# The help file too: the main menu's H shows the root's SW.HLP.
sed -i 's/^Every part of Stellwright/Every part of PACKAGED Stellwright/' "$root/usr/share/stellwright/SW.HLP"
"$bin" --headless --keys 'H' --screens "$tmp/shots" C P T >/dev/null 2>"$tmp/err"
grep -q "^Every part of PACKAGED Stellwright" "$tmp/shots/final.txt" 2>/dev/null ||
  note "the main menu's help is not the package's: $(cat "$tmp/shots/final.txt" "$tmp/err" 2>/dev/null)"

# The manual page, without a warning.
page="$root/usr/share/man/man1/stellwright.1.gz"
if [ -s "$page" ]; then
  warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=w -l "$page" 2>&1 >/dev/null)"
  [ -z "$warnings" ] || note "man -l warns: $warnings"
else
  note "no manual page usr/share/man/man1/stellwright.1.gz"
fi
for file in usr/share/applications/stellwright.desktop usr/share/mime/packages/stellwright.xml \
  usr/share/icons/hicolor/scalable/apps/stellwright.svg \
  usr/share/icons/hicolor/48x48/apps/stellwright.png \
  usr/share/bash-completion/completions/stellwright \
  usr/share/doc/stellwright/README.md usr/share/doc/stellwright/report-json.md \
  usr/share/doc/stellwright/copyright; do
  [ -s "$root/$file" ] || note "no $file in the package"
done
entry="$root/usr/share/applications/stellwright.desktop"
if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$entry" || note "the desktop entry"
fi
# The desktop entry as a desktop starts it (GLib's gio launch), with a stand-in for the program
# that tells where it runs and with what: without a file in ~/Stellwright, created when missing;
# with a sector file (a name that a shell would misread) in the file's folder, loading it.
desktop="$tmp/desktop"
mkdir -p "$desktop/bin" "$desktop/home" "$desktop/a \$folder"
printf '%s\n' '#!/bin/sh' \
  '{ pwd; printf "[%s]" "$@"; echo; } >"$RECORD.tmp" && mv "$RECORD.tmp" "$RECORD"' \
  >"$desktop/bin/stellwright"
chmod +x "$desktop/bin/stellwright"
launched() {  # launched [FILE]: the stand-in's record of the desktop entry started with FILE
  rm -f "$desktop/started"
  RECORD="$desktop/started" HOME="$desktop/home" PATH="$desktop/bin:$PATH" \
    gio launch "$entry" "$@" 2>"$tmp/err" || note "gio launch: $(cat "$tmp/err")"
  for _ in $(seq 100); do [ -f "$desktop/started" ] && break; sleep 0.1; done
  cat "$desktop/started" 2>/dev/null
}
if command -v gio >/dev/null 2>&1; then
  started="$(launched)"
  [ "$started" = "$desktop/home/Stellwright"$'\n''[--window]' ] ||
    note "the desktop entry without a file: $started"
  sector="$desktop/a \$folder/RIM \"1\".sec"
  touch "$sector"
  started="$(launched "$sector")"
  [ "$started" = "$desktop/a \$folder"$'\n'"[--window][--load][$sector]" ] ||
    note "the desktop entry with a sector file: $started"
else
  note "gio is not installed (tools/setup.sh test installs it)"
fi
# The file type: sector files are application/x-stellwright-sector, whatever the case of their
# extension, and the desktop entry is an application for it (once the caches are made, as the
# triggers of shared-mime-info and desktop-file-utils make them when the package is installed).
if command -v update-mime-database >/dev/null 2>&1 && command -v update-desktop-database >/dev/null 2>&1 &&
  command -v gio >/dev/null 2>&1; then
  update-mime-database "$root/usr/share/mime" >/dev/null 2>&1 || note "update-mime-database failed"
  update-desktop-database "$root/usr/share/applications" || note "update-desktop-database failed"
  for name in A.SEC b.sec; do
    cp "$src/data/SAMPLE.SEC" "$tmp/$name"
    type="$(XDG_DATA_HOME="$tmp/none" XDG_DATA_DIRS="$root/usr/share:/usr/share" \
      gio info -a standard::content-type "$tmp/$name" 2>&1 | sed -n 's/.*content-type: //p')"
    [ "$type" = application/x-stellwright-sector ] || note "$name is of type '$type'"
  done
  apps="$(XDG_DATA_HOME="$tmp/none" XDG_DATA_DIRS="$root/usr/share:/usr/share" \
    gio mime application/x-stellwright-sector 2>&1)"
  grep -q 'stellwright.desktop' <<<"$apps" || note "no application for sector files: $apps"
else
  note "update-mime-database, update-desktop-database or gio is missing (tools/setup.sh test)"
fi

# Bash completion: the project's (tests/scripts/help_lists.sh tries what it completes).
cmp -s "$root/usr/share/bash-completion/completions/stellwright" "$src/packaging/stellwright.bash-completion" ||
  note "the package's bash completion is not packaging/stellwright.bash-completion"

[ $fail -eq 0 ] && echo "package test: all checks passed"
exit $fail
