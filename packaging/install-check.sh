#!/usr/bin/env bash
# Installs a build into a scratch prefix and plays the installed program there, away from the build and
# the source tree: the headless demo must find every picture and sound it draws and plays (no warning
# and no error in its log), and the desktop files must be whole.
# Usage: packaging/install-check.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >"$prefix/install.log" || { cat "$prefix/install.log"; exit 1; }
status=0
fail() { echo "install-check: $*"; status=1; }

mkdir "$prefix/play"
(cd "$prefix/play" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER HOME="$prefix/play" \
  "$prefix/bin/pairlink" --headless --verbose >"$prefix/demo.log" 2>&1) || fail "the installed demo failed"
if grep -E '^\[(warning|error)\]' "$prefix/demo.log"; then fail "the installed demo warned (above)"; fi
[ -s "$prefix/play/demo-09-hall.png" ] || fail "the installed demo wrote no screenshots"

for size in 16 22 24 32 48 64 128 256 512; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/pairlink.png
  [ -s "$icon" ] || fail "no $icon"
done
[ -s "$prefix/share/icons/hicolor/scalable/apps/pairlink.svg" ] || fail "no scalable icon"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/org.pairlink.Pairlink.desktop" || fail "the desktop file is not valid"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --explain "$prefix/share/metainfo/org.pairlink.Pairlink.metainfo.xml" >"$prefix/appstream.log" 2>&1 ||
    { cat "$prefix/appstream.log"; fail "the metainfo file is not valid"; }
fi
[ "$status" = 0 ] && echo "install-check: the installed game plays with everything it needs"
exit $status
