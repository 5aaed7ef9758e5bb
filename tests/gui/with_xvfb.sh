#!/usr/bin/env bash
# Runs a command on a virtual X server of its own and stops the server
# afterwards; exits with the command's status.
# Usage: with_xvfb.sh WIDTHxHEIGHTxDEPTH COMMAND [ARGS...]
# Xvfb takes the first free display number itself and tells it on a pipe
# (-displayfd), so that servers started at once never pick the same number.
# Only clients that hold the server's cookie may connect: DISPLAY and
# XAUTHORITY are set for the command. The server never resets: by default
# it resets each time its last client leaves, and a client that connects
# during the reset is refused (on a loaded machine, 6 of 300 connections
# right after another client left). Exits with 77 when Xvfb is not
# installed, and with 1 when the server does not start.
set -euo pipefail

[ "$#" -ge 2 ] || { echo "usage: with_xvfb.sh WIDTHxHEIGHTxDEPTH COMMAND [ARGS...]" >&2; exit 2; }
screen=$1
shift
command -v Xvfb >/dev/null 2>&1 || { echo "SKIP: Xvfb is not installed (run scripts/setup.sh)"; exit 77; }

scratch=$(mktemp -d)
server=
stop() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$scratch"
}
trap stop EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# An authority file of one MIT-MAGIC-COOKIE-1 for any address and display
# number (family 0xffff, empty address and number), since the number is not
# known before the server starts. Each field is a big-endian length and its
# bytes.
authority=$scratch/authority
{
  printf '\377\377\000\000\000\000\000\022MIT-MAGIC-COOKIE-1\000\020'
  head -c 16 /dev/urandom
} >"$authority"
[ "$(wc -c <"$authority")" -eq 44 ] || { echo "with_xvfb.sh: no cookie could be made" >&2; exit 1; }

mkfifo "$scratch/display"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset -auth "$authority" \
  3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
server=$!
number=
# The server writes its number once it accepts clients, or closes the pipe
# when it fails.
read -r -t 60 number <"$scratch/display" || true
if ! [[ "$number" =~ ^[0-9]+$ ]]; then
  echo "with_xvfb.sh: Xvfb did not start:" >&2
  cat "$scratch/xvfb.log" >&2
  exit 1
fi

export DISPLAY=:$number XAUTHORITY=$authority
"$@"
