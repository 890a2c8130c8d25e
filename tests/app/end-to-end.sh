#!/usr/bin/env bash
# The whole program as a user meets it: the real binary in a virtual X display with a
# window manager, a private session bus, a stand-in tray host and notification server and
# the accessibility bus, driven by real pointer and key events from end-to-end.py. It
# starts from a shelf file written here (star candy for a prize, a focus phase that ends a
# few seconds after launch), builds and decorates the desk, draws a prize, opens every
# panel, exports the square desk image, floats the mini desk and quits; then it checks the
# saved shelf, the picture's size and the notice the server was sent. Screenshots of each
# step land in the out folder (default: e2e-out beside the program's build folder).
#
#   end-to-end.sh HEARTHNOOK FAKE_STATUS_WATCHER FAKE_NOTIFICATION_SERVICE [OUT_FOLDER]
set -euo pipefail
app="$1"
watcher="$2"
notifier="$3"
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=virtual-display.sh
. "$here/virtual-display.sh"
out="${4:-$(dirname "$watcher")/e2e-out}"
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.log

for tool in Xvfb openbox dbus-run-session xdotool import /usr/bin/python3; do
  command -v "$tool" > /dev/null || { echo "missing tool: $tool (scripts/setup-debian --tests installs it)"; exit 1; }
done
launcher=""
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$candidate" ] && launcher="$candidate" && break
done
[ -n "$launcher" ] || { echo "missing the at-spi bus launcher (package at-spi2-core)"; exit 1; }

work=$(mktemp -d)
cleanup() {
  kill "${xvfb:-}" 2> /dev/null || true
  [ -n "${xvfb:-}" ] && wait "$xvfb" 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/data/Hearthnook" "$work/config/Hearthnook" "$work/runtime" "$work/export"
chmod 700 "$work/runtime"
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
export XDG_CACHE_HOME="$work/cache"
export HOME="$work" ALSOFT_DRIVERS=null QT_QPA_PLATFORM=xcb
# Window titles and accessible names are Korean: they only match under a UTF-8 locale.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
# Qt's own file dialog, which the accessibility tree can drive; no platform theme.
export QT_QPA_PLATFORMTHEME=
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 NO_AT_BRIDGE=0
unset WAYLAND_DISPLAY HEARTHNOOK_TESTING SESSION_MANAGER

# The shelf the program starts from, and the notices switch already on.
/usr/bin/python3 "$here/end-to-end.py" seed "$work/data/Hearthnook/desk-shelf-v1.json"
printf '[General]\nhearthFocusNotices=true\n' > "$work/config/Hearthnook/Hearthnook.ini"

start_display "$work"

status=0
dbus-run-session -- bash -s "$app" "$work" "$watcher" "$notifier" "$launcher" "$here" "$out" <<'INNER' || status=$?
set -euo pipefail
app="$1"; work="$2"; watcher="$3"; notifier="$4"; launcher="$5"; here="$6"; out="$7"
pids=()
# Everything started here ends with the bus session, whatever the outcome.
trap 'for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done' EXIT
openbox --sm-disable > "$work/openbox.log" 2>&1 &
pids+=($!)
"$launcher" --launch-immediately > "$work/atspi.log" 2>&1 &
pids+=($!)
"$watcher" > "$work/watcher.log" 2>&1 &
pids+=($!)
"$notifier" > "$out/notifications.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do
  grep -q watching "$work/watcher.log" && grep -q serving "$out/notifications.log" && break
  sleep 0.1
done
grep -q serving "$out/notifications.log" || { echo "the notification stand-in did not start"; exit 1; }
"$app" > "$out/program.log" 2>&1 &
app_pid=$!
pids+=("$app_pid")
echo "$app_pid" > "$work/app.pid"
/usr/bin/python3 "$here/end-to-end.py" drive "$work" "$out" "$app_pid"
wait "$app_pid" || { echo "the program did not quit cleanly"; tail -n 30 "$out/program.log"; exit 1; }
echo "ok: the program quit cleanly"
INNER
[ "$status" -eq 0 ] || exit "$status"
/usr/bin/python3 "$here/end-to-end.py" check "$work" "$out"
