#!/usr/bin/env bash
# Runs the real program in a virtual X display with a private session bus: it shows its
# studio and its tray icon, a second launch hands over to it and exits, and quitting by
# SIGTERM saves the visible time it counted.
set -euo pipefail
app="$1"
watcher="$2"
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=virtual-display.sh
. "$here/virtual-display.sh"

work=$(mktemp -d)
trap 'kill "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/data" "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
export HOME="$work" ALSOFT_DRIVERS=null QT_QPA_PLATFORM=xcb
# The studio's title is Korean: window titles only match under a UTF-8 locale, which
# C.UTF-8 gives on every Debian machine.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
unset WAYLAND_DISPLAY HEARTHNOOK_TESTING

start_display "$work"

dbus-run-session -- bash -s "$app" "$work" "$watcher" <<'INNER'
set -euo pipefail
app="$1"; work="$2"; watcher="$3"
"$watcher" > "$work/watcher.log" 2>&1 &
watcher_pid=$!
# Everything started here ends with the bus session, whatever the outcome.
trap 'kill "$watcher_pid" "${first:-}" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  grep -q watching "$work/watcher.log" && break
  sleep 0.1
done
"$app" > "$work/first.log" 2>&1 &
first=$!
for _ in $(seq 100); do
  xwininfo -root -tree 2>/dev/null | grep -q '"다락별"' && break
  sleep 0.1
done
xwininfo -root -tree | grep -q '"다락별"' || { echo "the studio window did not appear"; cat "$work/first.log"; exit 1; }
echo "ok: the studio is shown"
for _ in $(seq 50); do
  grep -q registered "$work/watcher.log" && break
  sleep 0.1
done
grep -q registered "$work/watcher.log" || { echo "no tray icon registered"; cat "$work/watcher.log" "$work/first.log"; exit 1; }
echo "ok: the tray icon registered"

timeout 10 "$app" > "$work/second.log" 2>&1 || { echo "the second launch failed"; cat "$work/second.log"; exit 1; }
kill -0 "$first" || { echo "the first copy is gone"; exit 1; }
echo "ok: a second launch hands over and exits"

sleep 2
kill -TERM "$first"
wait "$first" || { echo "the program did not quit cleanly"; cat "$work/first.log"; exit 1; }
shelf="$work/data/Hearthnook/desk-shelf-v1.json"
[ -f "$shelf" ] || { echo "no shelf file after quitting"; exit 1; }
grep -q '"totalTime":[1-9]' "$shelf" || { echo "the visible time was not saved: $(cat "$shelf")"; exit 1; }
echo "ok: quitting saved the visible time"
INNER
