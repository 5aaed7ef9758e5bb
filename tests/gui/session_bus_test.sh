#!/bin/sh
# session_bus_test.sh KORVANE
# Runs on an X server (with_xvfb.sh). Starts korvane as on a desktop where no
# D-Bus session bus runs, with a home folder of its own, and checks that it
# has no session bus started for itself (the D-Bus library would run
# dbus-launch for it, which leaves a bus running until the X server ends and
# files under ~/.dbus) and writes nothing into the home folder. A stand-in
# dbus-launch on PATH tells whether the library ran it; where the real one
# is installed, ~/.dbus would show it.
set -eu
korvane=$1
for tool in xwininfo xprop; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed (x11-utils)"; exit 77; }
done

scratch=$(mktemp -d)
pid=""
trap 'if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi; rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/tools" "$scratch/runtime"
chmod 700 "$scratch/runtime"
cat >"$scratch/tools/dbus-launch" <<STANDIN
#!/bin/sh
echo "\$*" >>"$scratch/dbus-launch-was-run"
exit 1
STANDIN
chmod 755 "$scratch/tools/dbus-launch"

env -u DBUS_SESSION_BUS_ADDRESS -u XDG_CONFIG_HOME HOME="$scratch/home" \
  XDG_RUNTIME_DIR="$scratch/runtime" PATH="$scratch/tools:$PATH" QT_QPA_PLATFORM=xcb "$korvane" &
pid=$!

# The window is shown once the platform has looked for the session bus.
shown=""
attempt=0
while [ -z "$shown" ] && [ "$attempt" -lt 200 ]; do
  kill -0 "$pid" 2>/dev/null || { echo "FAIL: korvane ended before it showed a window"; exit 1; }
  for id in $(xwininfo -root -children | awk '$1 ~ /^0x/ { print $1 }'); do
    if xprop -id "$id" _NET_WM_PID | grep -q -x "_NET_WM_PID(CARDINAL) = $pid" &&
       xwininfo -id "$id" | grep -q 'Map State: IsViewable'; then
      shown=$id
    fi
  done
  attempt=$((attempt + 1))
  sleep 0.1
done
[ -n "$shown" ] || { echo "FAIL: no window of korvane was shown"; exit 1; }
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""

if [ -e "$scratch/dbus-launch-was-run" ]; then
  echo "FAIL: korvane had a session bus started: dbus-launch $(cat "$scratch/dbus-launch-was-run")"
  exit 1
fi
written=$(cd "$scratch/home" && find . -mindepth 1)
[ -z "$written" ] || { echo "FAIL: korvane wrote into the home folder:"; echo "$written"; exit 1; }
echo "no session bus was started and nothing was written"
