#!/usr/bin/env bash
# Runs a test program in a virtual X display, for what only a real window system shows:
#     under-display.sh PROGRAM [ARGUMENTS...]
set -euo pipefail
here="$(cd "$(dirname "$0")/../app" && pwd)"
# shellcheck source=../app/virtual-display.sh
. "$here/virtual-display.sh"
work=$(mktemp -d)
trap 'kill "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb
start_display "$work"
"$@"
