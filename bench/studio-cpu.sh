#!/usr/bin/env bash
# Measures what the always-visible parts of the real program cost, as ratios to a bare Qt
# window of the same size repainting a cached image at the same frame rate (bare_window,
# built with the tests), side by side in the same run: CPU time of the studio animating at
# scale 1 and 2, of the mini desk animated (scale 1 and 2) and still, resident memory (the
# studio, the mini desk, the tray only), start-up to the first painted studio frame, and
# the frames a studio draws while shown but not visible (minimised, covered). Each program
# runs under its own Xvfb with openbox; CPU time is read from /proc before and after the
# measured stretch. Not a test: the figures depend on the machine and its load.
#
#     bench/studio-cpu.sh [build folder] [seconds] [parts...]
#
# The parts are studio, studio2, mini, mini2, still, memory, startup and hidden; all of them
# when none is named. The default build folder is build, the default stretch 30 s.
#
# Needs Xvfb, openbox, wmctrl, xwininfo and dbus-run-session (scripts/setup-debian --tests).
set -euo pipefail
build="$(realpath "${1:-build}")"
seconds="${2:-30}"
shift $(($# < 2 ? $# : 2))
parts=("$@")
[ ${#parts[@]} -gt 0 ] || parts=(studio studio2 mini mini2 still memory startup hidden)
app="$build/src/app/hearthnook"
bare="$build/bench/bare_window"
# The tray icon needs a status watcher on the bus; the tests build one.
watcher="$build/tests/app/fake_status_watcher"
settle=5
for tool in Xvfb openbox wmctrl xwininfo dbus-run-session; do
  command -v "$tool" > /dev/null || { echo "missing: $tool"; exit 2; }
done
for program in "$app" "$bare" "$watcher"; do
  [ -x "$program" ] || { echo "missing: $program (build it with BUILD_TESTING)"; exit 2; }
done
ticks=$(getconf CLK_TCK)
# Window titles are Korean: they only match under a UTF-8 locale.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
unset WAYLAND_DISPLAY HEARTHNOOK_TESTING
root=$(mktemp -d)
trap 'for pid in $(cat "$root"/*/pids 2>/dev/null); do kill "$pid" 2>/dev/null || true; done; rm -rf "$root"' EXIT

# ---- one program under its own X server ----

# start_x <slot> <screen>: a virtual display with a window manager; prints the display.
start_x() {
  local slot="$root/$1" screen="$2" display
  mkdir -p "$slot/data" "$slot/config/Hearthnook" "$slot/runtime"
  chmod 700 "$slot/runtime"
  exec 3<> "$slot/display"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp > "$slot/xvfb.log" 2>&1 &
  echo $! >> "$slot/pids"
  for _ in $(seq 100); do [ -s "$slot/display" ] && break; sleep 0.1; done
  exec 3>&-
  display=":$(head -n1 "$slot/display")"
  DISPLAY="$display" openbox > /dev/null 2>&1 &
  echo $! >> "$slot/pids"
  sleep 1
  echo "$display"
}

# start_app <slot> <display> <settings> [VAR=value...]: the program on a private session bus
# with private XDG folders; waits for its process and prints its id.
start_app() {
  local slot="$root/$1" display="$2" settings="$3" pid session
  shift 3
  printf '[General]\n%b' "$settings" > "$slot/config/Hearthnook/Hearthnook.ini"
  env DISPLAY="$display" HOME="$slot" XDG_DATA_HOME="$slot/data" XDG_CONFIG_HOME="$slot/config" \
    XDG_RUNTIME_DIR="$slot/runtime" ALSOFT_DRIVERS=null QT_QPA_PLATFORM=xcb "$@" \
    dbus-run-session -- sh -c '
      # With a status watcher on the bus the program keeps its tray icon.
      if [ -n "$2" ]; then
        "$2" > "$0/watcher.log" 2>&1 &
        for _ in $(seq 50); do grep -q watching "$0/watcher.log" && break; sleep 0.1; done
      fi
      date +%s.%N > "$0/started"
      exec "$1"' "$slot" "$app" "${with_watcher:-}" > "$slot/app.log" 2>&1 &
  session=$!
  echo "$session" >> "$slot/pids"
  for _ in $(seq 200); do
    pid=$(pgrep -P "$session" -x hearthnook || true)
    [ -n "$pid" ] && break
    sleep 0.05
  done
  [ -n "$pid" ] || { echo "the program did not start" >&2; cat "$slot/app.log" >&2; exit 1; }
  echo "$pid" >> "$slot/pids"
  echo "$pid"
}

# start_bare <slot> <display> <width> <height> <fps> [VAR=value...]: prints its process id.
start_bare() {
  local slot="$root/$1" display="$2" width="$3" height="$4" fps="$5"
  shift 5
  env DISPLAY="$display" QT_QPA_PLATFORM=xcb "$@" \
    sh -c 'date +%s.%N > "$0/started"; exec "$1" "$2" "$3" "$4" "$0/first"' "$slot" "$bare" "$width" "$height" "$fps" \
    > "$slot/bare.log" 2>&1 &
  echo $! >> "$slot/pids"
  echo $!
}

stop_slot() {
  local slot="$root/$1" pid
  [ -f "$slot/pids" ] || return 0
  # The program first, then its bus and the display; each is given a few seconds to end.
  for pid in $(tac "$slot/pids"); do
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  done
  rm -rf "$slot" 2>/dev/null || true
}

# window_size <display> <title>: "width height" of the named window, in pixels.
window_size() {
  local display="$1" title="$2" info
  for _ in $(seq 100); do
    info=$(DISPLAY="$display" xwininfo -name "$title" 2>/dev/null || true)
    grep -q IsViewable <<< "$info" && break
    info=
    sleep 0.1
  done
  [ -n "$info" ] || { echo "no window named $title" >&2; exit 1; }
  echo "$(awk '/Width:/ {print $2}' <<< "$info") $(awk '/Height:/ {print $2}' <<< "$info")"
}

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
resident_mb() { awk '/VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }
# tally <slot> <key>: a count from the program's frame tally.
tally() { awk -v k="$2" '$1 == k {print $2}' "$root/$1/tally" 2>/dev/null || true; }

# cpu_pair <program pid> <baseline pid>: percent of a core each used over the stretch.
cpu_pair() {
  local a0 b0 a1 b1
  a0=$(cpu_ticks "$1"); b0=$(cpu_ticks "$2")
  sleep "$seconds"
  a1=$(cpu_ticks "$1"); b1=$(cpu_ticks "$2")
  awk -v a=$((a1 - a0)) -v b=$((b1 - b0)) -v t="$ticks" -v s="$seconds" \
    'BEGIN { printf "%.3f %.3f", a / t / s * 100, b / t / s * 100 }'
}

# row <what> <program> <baseline> <unit> <goal ratio>
row() {
  awk -v w="$1" -v a="$2" -v b="$3" -v u="$4" -v g="$5" 'BEGIN {
    r = b > 0 ? a / b : (a > 0 ? 999 : 0)
    printf "%-34s %9.3f %-3s %9.3f %-3s %7.2f x   goal <= %-4s %s\n", w, a, u, b, u, r, g, (r <= g) ? "met" : "MISSED"
  }'
}

# ---- the parts ----

studio_settings='showMiniOnLaunch=false\n'

# cpu_part <name> <title> <settings> <fps> <goal> <screen> [VAR=value...]: the program and
# a bare window of its size at its frame rate, each on its own display, measured together.
cpu_part() {
  local name="$1" title="$2" settings="$3" fps="$4" goal="$5" screen="$6" d1 d2 pid base dims
  shift 6
  d1=$(start_x "$name" "$screen")
  pid=$(start_app "$name" "$d1" "$settings" "$@")
  window_size "$d1" "$title" > /dev/null
  d2=$(start_x "$name-bare" "$screen")
  # Laid out by now.
  dims=$(window_size "$d1" "$title")
  # The bare window is given the program's window in points.
  local scale=1 w h
  for setting in "$@"; do [[ "$setting" == QT_SCALE_FACTOR=* ]] && scale="${setting#QT_SCALE_FACTOR=}"; done
  read -r w h <<< "$dims"
  base=$(start_bare "$name-bare" "$d2" $((w / scale)) $((h / scale)) "$fps" "$@")
  window_size "$d2" bare-window > /dev/null
  sleep "$settle"
  local used
  read -r a b <<< "$(cpu_pair "$pid" "$base")"
  row "$name CPU (${dims/ /x} px, $fps fps)" "$a" "$b" "%" "$goal"
  used="$(resident_mb "$pid") $(resident_mb "$base")"
  echo "$used" > "$root/$name.resident"
  stop_slot "$name"
  stop_slot "$name-bare"
}

memory_part() {
  local d1 d2 pid base
  for part in studio mini; do
    if [ -f "$root/$part.resident" ]; then
      read -r a b < "$root/$part.resident"
      row "$part resident memory" "$a" "$b" "MB" 2
    fi
  done
  # Nothing shown: the studio closed, only the tray icon left.
  d1=$(start_x tray 1440x900x24)
  pid=$(with_watcher="$watcher" start_app tray "$d1" "$studio_settings")
  window_size "$d1" "다락별" > /dev/null
  sleep 2
  DISPLAY="$d1" wmctrl -c "다락별"
  d2=$(start_x tray-bare 1440x900x24)
  base=$(start_bare tray-bare "$d2" 260 280 8)
  sleep "$settle"
  row "tray only resident memory" "$(resident_mb "$pid")" "$(resident_mb "$base")" "MB" 1.5
  stop_slot tray
  stop_slot tray-bare
}

# The median of the start-ups to the first painted frame, in seconds.
startup_part() {
  local display pid base runs=3 mine=() theirs=() dims w h
  display=$(start_x startup 1440x900x24)
  for run in $(seq "$runs"); do
    rm -f "$root/startup/tally"
    pid=$(start_app startup "$display" "$studio_settings" HEARTHNOOK_PAINT_TALLY="$root/startup/tally")
    for _ in $(seq 300); do [ -n "$(tally startup first)" ] && break; sleep 0.05; done
    mine+=("$(awk -v a="$(tally startup first)" -v b="$(cat "$root/startup/started")" 'BEGIN { print a - b }')")
    dims=$(window_size "$display" "다락별")
    kill -TERM "$pid"
    while kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
    sleep 0.5
  done
  read -r w h <<< "$dims"
  for run in $(seq "$runs"); do
    rm -f "$root/startup/first"
    base=$(start_bare startup "$display" "$w" "$h" 24)
    for _ in $(seq 300); do [ -s "$root/startup/first" ] && break; sleep 0.05; done
    theirs+=("$(awk -v a="$(cat "$root/startup/first")" -v b="$(cat "$root/startup/started")" 'BEGIN { print a - b }')")
    kill -TERM "$base"
    wait "$base" 2>/dev/null || true
  done
  local median_mine median_theirs
  median_mine=$(printf '%s\n' "${mine[@]}" | sort -g | sed -n "$(((runs + 1) / 2))p")
  median_theirs=$(printf '%s\n' "${theirs[@]}" | sort -g | sed -n "$(((runs + 1) / 2))p")
  row "start-up to the first frame" "$median_mine" "$median_theirs" "s" 3
  stop_slot startup
}

# Frames drawn by a studio that is shown but minimised, then covered by another window.
hidden_part() {
  local display pid cover before after shown
  display=$(start_x hidden 1440x900x24)
  pid=$(start_app hidden "$display" "$studio_settings" HEARTHNOOK_PAINT_TALLY="$root/hidden/tally")
  window_size "$display" "다락별" > /dev/null
  sleep "$settle"
  before=$(tally hidden studio)
  sleep "$settle"
  after=$(tally hidden studio)
  shown=$(awk -v a="$after" -v b="$before" -v s="$settle" 'BEGIN { printf "%.1f", (a - b) / s }')
  printf "%-34s %9s fps\n" "studio shown and visible" "$shown"

  DISPLAY="$display" wmctrl -r "다락별" -b add,hidden
  sleep "$settle"
  before=$(tally hidden studio)
  sleep "$seconds"
  after=$(tally hidden studio)
  printf "%-34s %9d frames in %s s   goal 0  %s\n" "studio minimised" $((after - before)) "$seconds" \
    "$([ $((after - before)) -eq 0 ] && echo met || echo MISSED)"

  DISPLAY="$display" wmctrl -r "다락별" -b remove,hidden
  DISPLAY="$display" wmctrl -a "다락별"
  sleep 2
  # A window over the whole screen hides the studio without minimising it.
  cover=$(start_bare hidden "$display" 1440 900 0)
  window_size "$display" bare-window > /dev/null
  sleep "$settle"
  before=$(tally hidden studio)
  sleep "$seconds"
  after=$(tally hidden studio)
  printf "%-34s %9d frames in %s s   goal 0  %s\n" "studio covered" $((after - before)) "$seconds" \
    "$([ $((after - before)) -eq 0 ] && echo met || echo MISSED)"
  : "$pid" "$cover"
  stop_slot hidden
}

echo "$app against $bare, CPU over $seconds s, $(date -u '+%F %T') UTC, load $(cut -d' ' -f1-3 /proc/loadavg)"
printf "%-34s %13s %13s %9s\n" "" "program" "bare window" "ratio"
for part in "${parts[@]}"; do
  case "$part" in
    studio) cpu_part studio "다락별" "$studio_settings" 24 2 1440x900x24 ;;
    studio2) cpu_part studio2 "다락별" "$studio_settings" 24 3 2880x1800x24 QT_SCALE_FACTOR=2 ;;
    mini) cpu_part mini "미니 책상 — 다락별" 'showMiniOnLaunch=true\nminiStill=false\n' 8 2 1440x900x24 ;;
    mini2) cpu_part mini2 "미니 책상 — 다락별" 'showMiniOnLaunch=true\nminiStill=false\n' 8 3 2880x1800x24 QT_SCALE_FACTOR=2 ;;
    still) cpu_part still "미니 책상 — 다락별" 'showMiniOnLaunch=true\nminiStill=true\n' 8 1 1440x900x24 ;;
    memory) memory_part ;;
    startup) startup_part ;;
    hidden) hidden_part ;;
    *) echo "unknown part: $part"; exit 2 ;;
  esac
done
