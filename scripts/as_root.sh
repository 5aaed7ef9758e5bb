# shellcheck shell=bash
# Sourced by the scripts that install: runs a command as root, through sudo
# when the script does not run as root.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    echo "$(basename "$0"): installing needs root: run this as root, or install sudo" >&2
    return 1
  fi
}
