#!/bin/sh
# wm_class_test.sh KORVANE DESKTOP_FILE
# Runs on an X server (with_xvfb.sh), without a window manager. Starts korvane as
# a launcher does and checks its window: WM_CLASS names the class that the
# desktop entry's StartupWMClass gives, so docks match the window to its
# launcher, and the window takes up the launcher's start-up notification
# (it ends the notification once its window is shown), which the entry
# announces with StartupNotify=true.
set -eu
korvane=$1 desktop=$2
for tool in xwininfo xprop xev; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed (x11-utils)"; exit 77; }
done

wanted_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
grep -q -x 'StartupNotify=true' "$desktop" || { echo "FAIL: $desktop lacks StartupNotify=true"; exit 1; }
[ -n "$wanted_class" ] || { echo "FAIL: $desktop has no StartupWMClass"; exit 1; }

scratch=$(mktemp -d)
pids=""
trap 'kill $pids 2>/dev/null || true; rm -rf "$scratch"' EXIT

# Listens to the root window, where start-up notification messages go; a
# property set on it shows when the listener is ready.
xev -root -event property >"$scratch/root-events" 2>&1 &
pids=$!
attempt=0
until grep -q _KORVANE_LISTENING "$scratch/root-events"; do
  [ "$attempt" -lt 100 ] || { echo "FAIL: xev does not listen to the root window"; exit 1; }
  xprop -root -f _KORVANE_LISTENING 8s -set _KORVANE_LISTENING yes
  attempt=$((attempt + 1))
  sleep 0.1
done

QT_QPA_PLATFORM=xcb DESKTOP_STARTUP_ID=korvane-test-$$_TIME0 "$korvane" &
pid=$!
pids="$pids $pid"

# The program's top-level windows that carry a WM_CLASS, once they are there.
window=""
attempt=0
while [ -z "$window" ] && [ "$attempt" -lt 200 ]; do
  kill -0 "$pid" 2>/dev/null || { echo "FAIL: korvane ended before it showed a window"; exit 1; }
  for id in $(xwininfo -root -children | awk '$1 ~ /^0x/ { print $1 }'); do
    if xprop -id "$id" _NET_WM_PID WM_CLASS | grep -q -x "_NET_WM_PID(CARDINAL) = $pid" &&
       xprop -id "$id" WM_CLASS | grep -q '^WM_CLASS(STRING) = '; then
      window=$id
      break
    fi
  done
  attempt=$((attempt + 1))
  sleep 0.1
done
[ -n "$window" ] || { echo "FAIL: no window of korvane with a WM_CLASS appeared"; exit 1; }

wm_class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = //p')
echo "WM_CLASS = $wm_class"
class=$(echo "$wm_class" | sed -n 's/^"[^"]*", "\([^"]*\)"$/\1/p')
[ "$class" = "$wanted_class" ] ||
  { echo "FAIL: the window's class is '$class', the desktop entry's StartupWMClass '$wanted_class'"; exit 1; }

attempt=0
until grep -q '(_NET_STARTUP_INFO_BEGIN)' "$scratch/root-events"; do
  [ "$attempt" -lt 100 ] || { echo "FAIL: korvane sent no start-up notification message"; exit 1; }
  attempt=$((attempt + 1))
  sleep 0.1
done
echo "the window matches its desktop entry and ends the start-up notification"
