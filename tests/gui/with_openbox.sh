#!/usr/bin/env bash
# Runs a command under openbox on the X display in DISPLAY (a virtual one from
# xvfb-run): starts the window manager with its stock settings, waits until it
# manages the screen, runs the command and stops the window manager again.
# Usage: with_openbox.sh COMMAND [ARGS...]
set -euo pipefail

# Waits up to 30 s for a condition, checking every tenth of a second; a
# condition that returns 2 has failed for good.
wait_for() {
  local i status
  for ((i = 0; i < 300; i++)); do
    status=0
    "$@" || status=$?
    [ "$status" -eq 0 ] && return 0
    [ "$status" -eq 2 ] && return 1
    sleep 0.1
  done
  return 1
}
display_ready() { xprop -root >/dev/null 2>&1; }
managed() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

wait_for display_ready || { echo "the X display $DISPLAY does not answer" >&2; exit 1; }
config=$(mktemp -d)
XDG_CONFIG_HOME=$config openbox --sm-disable >"$config/openbox.log" 2>&1 &
openbox_pid=$!
stop() {
  kill "$openbox_pid" 2>/dev/null || true
  wait "$openbox_pid" 2>/dev/null || true
  rm -rf "$config"
}
trap stop EXIT

running_and_managed() {
  kill -0 "$openbox_pid" 2>/dev/null || { cat "$config/openbox.log" >&2; return 2; }
  managed
}
wait_for running_and_managed || { echo "openbox did not take the screen" >&2; exit 1; }
"$@"
