# Sourced by the program's own tests: start_display WORK starts a virtual X display of
# 1280 x 900 whose number Xvfb writes into WORK/display, keeps its process id in $xvfb and
# exports DISPLAY. The caller kills $xvfb when it is done.
start_display() {
  local work="$1"
  exec 3<> "$work/display"
  Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  export DISPLAY=":$(head -n1 "$work/display")"
}
