#!/bin/sh
# require_tools.sh TOOL... -- COMMAND [ARG...]
# Runs COMMAND when every TOOL is on the PATH; otherwise exits 77, which the
# packaging tests report as skipped.
set -eu
while [ "$#" -gt 0 ] && [ "$1" != "--" ]; do
  if ! command -v "$1" >/dev/null 2>&1; then
    echo "skipped: $1 is not installed (scripts/setup.sh installs it)"
    exit 77
  fi
  shift
done
[ "$#" -gt 0 ] || { echo "usage: require_tools.sh TOOL... -- COMMAND [ARG...]" >&2; exit 2; }
shift
exec "$@"
