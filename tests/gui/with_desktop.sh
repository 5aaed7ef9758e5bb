#!/usr/bin/env bash
# Runs a command on a desktop: an X11 window manager on the X display in
# DISPLAY (a virtual one from with_xvfb.sh) with a dock along the bottom that
# reserves its space, or a Wayland compositor without a screen. Waits until
# the desktop is ready, runs the command, and stops the desktop again.
# Usage: with_desktop.sh DESKTOP COMMAND [ARGS...]
#   DESKTOP: openbox xfwm4 i3 kwin metacity marco mutter-x11 (X11, needs
#            STRUT_DOCK: the dock program)
#            sway mutter (Wayland)
# A Wayland compositor's screen is WAYLAND_SCREEN (WIDTHxHEIGHT, 1280x1024
# when unset); an X11 desktop's is the X display's.
# The command finds the free area the desktop leaves in KORVANE_FREE_AREA
# (x,y,width,height) on X11, KORVANE_INVISIBLE_BORDERS=1 where the window
# manager's frame window reaches past what it draws (metacity's and mutter's
# borders for resizing), and the Wayland socket in WAYLAND_DISPLAY; under
# mutter it fails when the compositor logs an invalid window geometry.
# Exits with 77 when a program the desktop needs is not installed.
set -euo pipefail

desktop=$1
shift
# kwin, xfwm4 (its settings service) and mutter want a session bus; the
# others run without one.
case $desktop in kwin | xfwm4 | mutter-x11) wants_bus=yes ;; *) wants_bus=no ;; esac
if [ "$wants_bus" = yes ] && [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
  command -v dbus-run-session >/dev/null 2>&1 || { echo "SKIP: dbus-run-session is not installed"; exit 77; }
  exec dbus-run-session -- "$0" "$desktop" "$@"
fi
readonly dock_height=40
readonly wayland_screen=${WAYLAND_SCREEN:-1280x1024}
scratch=$(mktemp -d)
pids=()
# The compositor leads a process group of its own, with its bar, its bus and
# the programs it starts; stopping it stops them all.
compositor=
stop() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  [ -n "$compositor" ] && { kill -- "-$compositor" 2>/dev/null || true; }
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do wait "${pids[i]}" 2>/dev/null || true; done
  [ -n "$compositor" ] && { wait "$compositor" 2>/dev/null || true; }
  rm -rf "$scratch"
}
trap stop EXIT

need() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed (run scripts/setup.sh)"; exit 77; }
  done
}

# Waits up to 60 s for a condition, checking every tenth of a second; a
# condition that returns 2 has failed for good.
wait_for() {
  local i status
  for ((i = 0; i < 600; i++)); do
    status=0
    "$@" || status=$?
    [ "$status" -eq 0 ] && return 0
    [ "$status" -eq 2 ] && return 1
    sleep 0.1
  done
  return 1
}

running() { kill -0 "$1" 2>/dev/null || { cat "$2" >&2; return 2; }; }

# --- X11 -------------------------------------------------------------------

display_ready() { xprop -root >/dev/null 2>&1; }
managed() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
dock_shown() { xwininfo -root -tree 2>/dev/null | grep -q '"strut_dock"'; }
wm_ready() { running "$1" "$scratch/wm.log" && managed; }

start_window_manager() {
  # The window manager's settings stay in the scratch folder; the command
  # keeps its own.
  local config=$scratch/config
  mkdir -p "$config"
  case $desktop in
    openbox) XDG_CONFIG_HOME=$config openbox --sm-disable >"$scratch/wm.log" 2>&1 & ;;
    xfwm4)
      XDG_CONFIG_HOME=$config xfwm4 --compositor=off --sm-client-disable >"$scratch/wm.log" 2>&1 &
      ;;
    i3)
      printf '# i3 config file (v4)\nfont pango:DejaVu Sans 10\n' >"$scratch/i3.conf"
      XDG_CONFIG_HOME=$config i3 -c "$scratch/i3.conf" >"$scratch/wm.log" 2>&1 &
      ;;
    kwin) XDG_CONFIG_HOME=$config kwin_x11 --replace >"$scratch/wm.log" 2>&1 & ;;
    metacity) XDG_CONFIG_HOME=$config metacity --replace >"$scratch/wm.log" 2>&1 & ;;
    marco) XDG_CONFIG_HOME=$config marco --replace --no-composite >"$scratch/wm.log" 2>&1 & ;;
    mutter-x11) XDG_CONFIG_HOME=$config mutter --x11 --replace >"$scratch/wm.log" 2>&1 & ;;
  esac
  pids+=($!)
  wait_for wm_ready "${pids[-1]}" || { echo "$desktop did not take the screen" >&2; exit 1; }
}

# What a window manager needs beside its program: kwin draws no title bar
# (and no window can be dragged by one) without a decoration plugin, and
# marco does not start without the MATE mouse settings' schema.
need_data() {
  local package=$1 pattern=$2
  compgen -G "$pattern" >/dev/null || {
    echo "SKIP: $package is not installed (run scripts/setup.sh)"
    exit 77
  }
}

on_x11() {
  local tool=$desktop
  case $desktop in kwin) tool=kwin_x11 ;; mutter-x11) tool=mutter ;; esac
  need "$tool" xprop xwininfo
  case $desktop in
    kwin) need_data kwin-style-breeze '/usr/lib/*/qt5/plugins/org.kde.kdecoration2/*.so' ;;
    marco)
      need_data mate-settings-daemon-common \
        '/usr/share/glib-2.0/schemas/org.mate.peripherals-mouse.gschema.xml'
      ;;
  esac
  [ -x "${STRUT_DOCK:-}" ] || { echo "STRUT_DOCK names no dock program" >&2; exit 1; }
  wait_for display_ready || { echo "the X display $DISPLAY does not answer" >&2; exit 1; }
  "$STRUT_DOCK" "$dock_height" &
  pids+=($!)
  wait_for dock_shown || { echo "the dock did not show" >&2; exit 1; }
  start_window_manager
  local size
  size=$(xwininfo -root | awk '/^  Width:/ {w = $2} /^  Height:/ {h = $2} END {print w "x" h}')
  export KORVANE_FREE_AREA="0,0,${size%x*},$((${size#*x} - dock_height))"
  case $desktop in metacity | mutter-x11) export KORVANE_INVISIBLE_BORDERS=1 ;; esac
  "$@"
}

# --- Wayland ---------------------------------------------------------------

# sway and mutter refuse to run as root: as root the compositor runs as
# nobody, in a runtime folder of its own; the command, as root, reaches it
# through the socket's full path.
# Run in the background: the process keeps its id through setsid, setpriv
# and env, and that id names its process group.
as_compositor_user() {
  if [ "$(id -u)" -eq 0 ]; then
    chown nobody "$runtime" "$scratch"
    exec setsid setpriv --reuid=nobody --regid=nogroup --clear-groups \
      env HOME="$scratch" XDG_RUNTIME_DIR="$runtime" "$@"
  else
    exec setsid env XDG_RUNTIME_DIR="$runtime" "$@"
  fi
}

socket_ready() { running "$1" "$scratch/compositor.log" && [ -S "$runtime/$2" ]; }

start_sway() {
  need sway swaymsg wtype
  cat >"$scratch/sway.conf" <<EOF
output HEADLESS-1 resolution $wayland_screen
xwayland disable
bar {
  position bottom
  status_command true
}
EOF
  as_compositor_user env WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$scratch/sway.conf" >"$scratch/compositor.log" 2>&1 &
  compositor=$!
  wait_for socket_ready "$compositor" wayland-1 || { echo "sway did not start" >&2; exit 1; }
  SWAYSOCK=$(ls "$runtime"/sway-ipc.*.sock)
  export SWAYSOCK
}

start_mutter() {
  need mutter dbus-run-session
  as_compositor_user dbus-run-session -- mutter --wayland --headless --no-x11 \
    --virtual-monitor "$wayland_screen" --wayland-display=wayland-1 >"$scratch/compositor.log" 2>&1 &
  compositor=$!
  wait_for socket_ready "$compositor" wayland-1 || { echo "mutter did not start" >&2; exit 1; }
}

on_wayland() {
  need setpriv
  runtime=$scratch/runtime
  mkdir -m 700 "$runtime"
  "start_$desktop"
  export WAYLAND_DISPLAY=$runtime/wayland-1 QT_QPA_PLATFORM=wayland
  unset DISPLAY
  # The command's own runtime folder; the compositor's belongs to nobody.
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  if [ "$desktop" = sway ]; then
    # One virtual keyboard stays on the seat for the whole run; without it
    # the compositor loses the first key of each wtype call.
    wtype -s 3600000 &
    pids+=($!)
  fi
  local status=0
  "$@" || status=$?
  rm -rf "$XDG_RUNTIME_DIR"
  if grep -n 'Invalid window geometry' "$scratch/compositor.log"; then
    echo "the compositor found the window's geometry invalid" >&2
    [ "$status" -eq 0 ] && status=1
  fi
  return "$status"
}

case $desktop in
  openbox | xfwm4 | i3 | kwin | metacity | marco | mutter-x11) on_x11 "$@" ;;
  sway | mutter) on_wayland "$@" ;;
  *) echo "with_desktop.sh: unknown desktop $desktop" >&2; exit 2 ;;
esac
