#!/usr/bin/env bash
# Measures the CPU time the real program takes with the mini desk on screen, in a virtual
# X display with a window manager: animated, still ("miniStill"), and with nothing shown.
# Each run reads the process's user and system time from /proc before and after the
# measured stretch. Not a test: the figures depend on the machine.
#
#     bench/mini-cpu.sh [path/to/hearthnook] [seconds] [modes...]
#
# The modes are animated, still and hidden; all three when none is named.
#
# Needs Xvfb, openbox, wmctrl and dbus-run-session. The generated art is found beside the
# build tree's program, or wherever HEARTHNOOK_RESOURCES points.
set -euo pipefail
app="${1:-build/src/app/hearthnook}"
seconds="${2:-60}"
shift $(($# < 2 ? $# : 2))
modes=("$@")
[ ${#modes[@]} -gt 0 ] || modes=(animated still hidden)
settle=5
for tool in Xvfb openbox wmctrl dbus-run-session; do
  command -v "$tool" > /dev/null || { echo "missing: $tool"; exit 2; }
done
app="$(realpath "$app")"
ticks=$(getconf CLK_TCK)

# Percent of one core the process used over the stretch.
measure() {
  local pid="$1" before after
  before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep "$seconds"
  after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  awk -v d=$((after - before)) -v t="$ticks" -v s="$seconds" 'BEGIN { printf "%.3f", d / t / s * 100 }'
}

# run <mode> <budget percent>: prints one line of the table.
run() {
  local mode="$1" budget="$2" work pid display
  work=$(mktemp -d)
  mkdir -p "$work/data" "$work/config/Hearthnook" "$work/runtime"
  chmod 700 "$work/runtime"
  {
    echo "[General]"
    case "$mode" in
      animated) echo "showMiniOnLaunch=true"; echo "miniStill=false" ;;
      still) echo "showMiniOnLaunch=true"; echo "miniStill=true" ;;
      hidden) echo "showMiniOnLaunch=false" ;;
    esac
  } > "$work/config/Hearthnook/Hearthnook.ini"

  exec 3<> "$work/display"
  Xvfb -displayfd 3 -screen 0 1440x900x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
  local xvfb=$!
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  display=":$(head -n1 "$work/display")"
  exec 3>&-
  DISPLAY="$display" openbox > /dev/null 2>&1 &
  local wm=$!
  sleep 1

  env -u WAYLAND_DISPLAY -u HEARTHNOOK_TESTING DISPLAY="$display" HOME="$work" XDG_DATA_HOME="$work/data" \
    XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" ALSOFT_DRIVERS=null QT_QPA_PLATFORM=xcb \
    dbus-run-session -- "$app" > "$work/app.log" 2>&1 &
  local session=$!
  for _ in $(seq 100); do
    pid=$(pgrep -P "$session" -x "$(basename "$app" | cut -c1-15)" || true)
    [ -n "$pid" ] && break
    sleep 0.1
  done
  [ -n "$pid" ] || { echo "the program did not start"; cat "$work/app.log"; exit 1; }
  sleep 2
  if [ "$mode" = hidden ]; then
    # Closing the studio only puts it away: nothing is left on screen.
    DISPLAY="$display" wmctrl -c "다락별"
  fi
  sleep "$settle"
  local used
  used=$(measure "$pid")
  local verdict
  verdict=$(awk -v u="$used" -v b="$budget" 'BEGIN { print (u <= b) ? "within" : "OVER" }')
  printf "%-9s %8s%% of a core   budget %5s%%   %s\n" "$mode" "$used" "$budget" "$verdict"

  kill -TERM "$pid" 2>/dev/null || true
  wait "$session" 2>/dev/null || true
  kill "$wm" "$xvfb" 2>/dev/null || true
  wait "$wm" "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}

echo "CPU time of $app over ${seconds} s"
for mode in "${modes[@]}"; do
  case "$mode" in
    animated) run animated 2 ;;
    still) run still 0.2 ;;
    hidden) run hidden 0.1 ;;
    *) echo "unknown mode: $mode"; exit 2 ;;
  esac
done
