#!/usr/bin/env bash
# Installs the built package into a clean Debian 12 root, as a new user's
# machine would be, and checks it there: the program starts under Xvfb and
# shows its main window, on its own and with a table file given to it; the
# installed desktop entry and icon are valid; the table file type is known
# and opens with the program. The root is made afresh by debootstrap from
# the mirror apt already uses, and removed on every way out.
#
# usage: installed.sh <velmar_*.deb> [screenshot folder]
set -euo pipefail
# For this script's own tools. The program inside the root runs without any
# locale, as it would on a freshly installed machine.
export LC_ALL=C.UTF-8
deb="$(realpath "$1")"
here="$(cd "$(dirname "$0")" && pwd)"
shots="${2:-}"
app_id=org.example.velmar
started=$SECONDS

"$here/../../scripts/setup-deps" debootstrap debian-archive-keyring xvfb x11-utils xdotool file \
  imagemagick

fail() { echo "installed: $*" >&2; exit 1; }

mirror="$(apt-get indextargets --format '$(REPO_URI) $(CODENAME) $(COMPONENT) $(IDENTIFIER)' |
  awk '$2 == "bookworm" && $3 == "main" && $4 == "Packages" {print $1; exit}')"
[ -n "$mirror" ] || fail "apt has no Debian 12 (bookworm) main source to make the root from"

root="$(mktemp -d /var/tmp/velmar-root.XXXXXX)"
chmod 755 "$root" # apt reads its lists inside as the user _apt
xvfb=""
cleanup() {
  local pid
  rm -f "$root.log"
  [ -z "$xvfb" ] || { kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; }
  # Whatever still runs inside the root (the program, a helper it started).
  for pid in /proc/[0-9]*; do
    if [ "$(readlink "$pid/root" 2>/dev/null)" = "$root" ]; then
      kill -9 "${pid#/proc/}" 2>/dev/null || true
    fi
  done
  if mountpoint -q "$root/proc"; then
    umount "$root/proc" 2>/dev/null || umount -l "$root/proc"
  fi
  # Never remove files through a mount that is still there.
  if findmnt -rn -o TARGET | grep -q "^$root/"; then
    echo "installed: $root still has mounts; left in place" >&2
  else
    rm -rf --one-file-system "$root"
  fi
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

echo "installed: making a clean Debian 12 root from $mirror"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.log" 2>&1 ||
  { cat "$root.log"; fail "debootstrap failed"; }
mount -t proc proc "$root/proc"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"; }

# The package with only what it declares, and the pieces of a desktop that
# read its files: the MIME database, the desktop entry cache and xdg-mime.
cp "$deb" "$root/tmp/velmar.deb"
in_root apt-get update -q >/dev/null
in_root DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
  /tmp/velmar.deb shared-mime-info desktop-file-utils xdg-utils >"$root/tmp/apt.log" 2>&1 ||
  { cat "$root/tmp/apt.log"; fail "the package does not install"; }
echo "installed: installed $(grep -c '^Setting up' "$root/tmp/apt.log") packages"

# The desktop entry, its icon and the table file type.
entry=/usr/share/applications/$app_id.desktop
in_root desktop-file-validate "$entry" || fail "the installed desktop entry is not valid"
grep -qx "Exec=velmar %f" "$root$entry" || fail "the desktop entry does not pass the file on"
icon="$(sed -n 's/^Icon=//p' "$root$entry")"
icon_file="$root/usr/share/icons/hicolor/64x64/apps/$icon.png"
[ -f "$icon_file" ] || fail "no icon $icon in the hicolor theme"
file -b "$icon_file" | grep -q "^PNG image data, 64 x 64," || fail "the icon is no 64×64 PNG: $(file -b "$icon_file")"
grep -qx "application/x-velmar-table text/plain" "$root/usr/share/mime/subclasses" ||
  fail "the MIME database lacks the table file type"
grep -q ":application/x-velmar-table:\*\.tab" "$root/usr/share/mime/globs2" ||
  fail "the MIME database does not map *.tab to the table file type"
default="$(in_root xdg-mime query default application/x-velmar-table)"
[ "$default" = "$app_id.desktop" ] || fail "xdg-mime names «$default» for table files"

# The program under Xvfb, on a display number no X server answers yet.
for _ in $(seq 50); do
  number=$((100 + RANDOM % 900))
  xdpyinfo -display ":$number" >/dev/null 2>&1 || break
done
Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=":$number"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || fail "the X server does not answer"

# The main window is the one whose title is "Вельмар". The title is read as
# the window managers read it: the program runs without a locale, so its
# legacy WM_NAME may hold raw bytes.
main_window() {
  local id
  for _ in $(seq 200); do
    for id in $(xdotool search --onlyvisible --class velmar 2>/dev/null); do
      xprop -id "$id" _NET_WM_NAME 2>/dev/null | grep -qx '_NET_WM_NAME(UTF8_STRING) = "Вельмар"' &&
        { echo "$id"; return 0; }
    done
    sleep 0.05
  done
  return 1
}

# Starts the installed program with the given arguments, clicks the splash
# away once it shows, and prints the height of the main window.
run() {
  local pid splash id height
  cp "$here/../data/three_teams.tab" "$root/root/three_teams.tab"
  chroot "$root" env -i PATH=/usr/bin:/bin HOME=/root DISPLAY="$DISPLAY" velmar "$@" \
    >"$root/tmp/velmar.log" 2>&1 &
  pid=$!
  splash=$(timeout 20 xdotool search --sync --onlyvisible --class velmar | head -n 1) ||
    { cat "$root/tmp/velmar.log" >&2; fail "the installed program shows no splash"; }
  xdotool mousemove --window "$splash" 20 20 click 1
  id=$(main_window) || { cat "$root/tmp/velmar.log" >&2; fail "the installed program shows no main window"; }
  sleep 0.5
  [ -z "$(xdotool search --onlyvisible --name '^Предупреждение$' 2>/dev/null)" ] ||
    fail "the installed program reports a failure"
  [ -z "$shots" ] || { mkdir -p "$shots"; import -window "$id" "$shots/installed${1:+-with-file}.png"; }
  height=$(xwininfo -id "$id" | awk '/Height:/ {print $2}')
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "$height"
}
empty=$(run)
opened=$(run /root/three_teams.tab)
# A table of three teams shows three rows instead of twenty: a shorter window.
[ "$opened" -lt "$empty" ] || fail "the table given to the program was not opened ($opened ≥ $empty)"

echo "installed: the package installs and runs in a clean Debian 12 root ($((SECONDS - started)) s)"
