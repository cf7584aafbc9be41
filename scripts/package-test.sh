#!/usr/bin/env bash
# Installs the Debian package in a fresh Debian 12 root and plays it there, as a player would get it:
# debootstrap makes the root (its packages come from Debian), apt-get installs ./pairlink_*.deb with the
# Depends it pulls, and a plain user starts the game from its installed path, once as the desktop entry
# starts it (no display: the headless demo) and once with a short script on the user's own profile.
# Needs root, debootstrap and the network to Debian's archive; takes a few minutes. Not part of ctest.
# Usage: scripts/package-test.sh [--deb FILE] [--root DIR] [--out DIR] [--keep]
#   --deb   the package (default: the newest build/package/pairlink_*.deb)
#   --root  where the Debian root is made (default: a new folder under /tmp); an existing root made by an
#           earlier --keep run is reused, with the package installed afresh
#   --out   where the screenshots and the logs are copied (default: out/package-test)
#   --keep  leave the root in place (it is removed otherwise)
set -euo pipefail
cd "$(dirname "$0")/.."

deb=""
root=""
out=out/package-test
keep=0
while (($#)); do
  case "$1" in
    --deb) deb=$2; shift 2 ;;
    --root) root=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --keep) keep=1; shift ;;
    *) echo "package-test: unknown argument $1" >&2; exit 2 ;;
  esac
done
[ "$(id -u)" = 0 ] || { echo "package-test: needs root (debootstrap, chroot)" >&2; exit 2; }
command -v debootstrap >/dev/null || { echo "package-test: needs debootstrap (apt-get install debootstrap)" >&2; exit 2; }
if [ -z "$deb" ]; then
  deb=$(ls -t build/package/pairlink_*.deb 2>/dev/null | head -1 || true)
  [ -n "$deb" ] || { echo "package-test: no build/package/pairlink_*.deb: build it first (see README)" >&2; exit 2; }
fi
[ -f "$deb" ] || { echo "package-test: no package $deb" >&2; exit 2; }
deb=$(realpath "$deb")
if [ -z "$root" ]; then
  root=$(mktemp -d /tmp/pairlink-deb12.XXXXXX)
  chmod 755 "$root"  # it is the root folder of the player and of apt's own user
fi
mkdir -p "$out"
out=$(realpath "$out")

mounted=()
cleanup() {
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
  if ((keep == 0)) && [ -n "$root" ] && [ -d "$root" ]; then rm -rf --one-file-system "$root"; fi
}
trap cleanup EXIT

if [ ! -x "$root/usr/bin/apt-get" ]; then
  echo "package-test: making a Debian 12 root in $root (debootstrap, a few minutes)"
  debootstrap --variant=minbase bookworm "$root" >"$out/debootstrap.log" 2>&1 ||
    { tail -20 "$out/debootstrap.log"; exit 1; }
fi
for fs in proc sys dev dev/pts; do
  mount --bind "/$fs" "$root/$fs"
  mounted+=("$root/$fs")
done
cp /etc/resolv.conf "$root/etc/resolv.conf"
in_root() { chroot "$root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  DEBIAN_FRONTEND=noninteractive LANG=C.UTF-8 "$@"; }

echo "package-test: apt-get install ./$(basename "$deb") in the root"
cp "$deb" "$root/tmp/"
in_root apt-get update -qq
in_root apt-get remove -y -qq pairlink >/dev/null 2>&1 || true
in_root apt-get install -y --no-install-recommends "./tmp/$(basename "$deb")" >"$out/apt-install.log" 2>&1 ||
  { tail -30 "$out/apt-install.log"; exit 1; }
echo "package-test: apt-get set up $(grep -c '^Setting up ' "$out/apt-install.log") packages (the list: $out/apt-install.log)"
in_root dpkg-query -W -f='package-test: installed ${Package} ${Version}, Depends: ${Depends}\n' pairlink

# A player of their own, with the profile where the base-directory rules put it.
in_root id player >/dev/null 2>&1 || in_root useradd --create-home player
as_player() { chroot --userspec=player:player "$root" env -i HOME=/home/player \
  XDG_DATA_HOME=/home/player/.local/share PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 "$@"; }

status=0
check() {  # check WHAT COMMAND...: runs a check, says how it went
  if "${@:2}"; then echo "  ok: $1"; else echo "  FAILED: $1"; status=1; fi
}
program=$(in_root sh -c 'command -v pairlink' || true)
check "pairlink is on the PATH at /usr/bin/pairlink (it is $program)" test "$program" = /usr/bin/pairlink
desktop=$root/usr/share/applications/org.pairlink.Pairlink.desktop
exec_line=$(sed -n 's/^Exec=//p' "$desktop" 2>/dev/null || true)
check "the menu entry starts '$exec_line'" test "$exec_line" = pairlink
check "the menu entry's icon is in every hicolor size" \
  test "$(ls "$root"/usr/share/icons/hicolor/*/apps/pairlink.* 2>/dev/null | wc -l)" -ge 10
check "the AppStream metainfo is installed" test -s "$root/usr/share/metainfo/org.pairlink.Pairlink.metainfo.xml"

# The menu's command without a display: the headless demo, its screenshots in the current folder.
rm -rf "$root/home/player/demo"
as_player sh -c "mkdir -p /home/player/demo && cd /home/player/demo && $exec_line" >"$out/demo.log" 2>&1 ||
  { echo "  FAILED: the demo (exit $?)"; status=1; }
check "the demo wrote its screenshots" test -s "$root/home/player/demo/demo-01-level1.png"
check "the demo found every picture and sound" \
  sh -c "! grep -E 'missing|unknown picture|not a folder|no sound clip|no sprite' '$out/demo.log'"

# A short session on the player's own profile, from the installed path.
cat >"$root/home/player/short.script" <<'SCRIPT'
wait 1.2s
drag @/Canvas/GameAr0/Left0/Cell @/Canvas/GameAr0/Right1/Cell 12
shot installed-level1.png
SCRIPT
chmod a+r "$root/home/player/short.script"
as_player /usr/bin/pairlink --script /home/player/short.script --shots /home/player >"$out/script.log" 2>&1 ||
  { echo "  FAILED: the short script (exit $?)"; status=1; }
check "the script's screenshot is written" test -s "$root/home/player/installed-level1.png"
check "the profile is in \$XDG_DATA_HOME/pairlink" test -s "$root/home/player/.local/share/pairlink/prefs.sqlite"

cp "$root"/home/player/demo/*.png "$root/home/player/installed-level1.png" "$out/" 2>/dev/null || true
echo "package-test: screenshots and logs in $out"
((keep)) && echo "package-test: the root stays in $root"
exit $status
