#!/usr/bin/env bash
# Installs what Korvane needs on a Debian 12 machine, only what is missing.
#   scripts/setup.sh        building, running and testing: the packages of
#                           scripts/debian-packages-run.txt and
#                           scripts/debian-packages.txt, and the de_DE.UTF-8
#                           locale that the comma-decimal tests run in
#   scripts/setup.sh --run  building and running alone: the packages of
#                           scripts/debian-packages-run.txt
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=scripts/as_root.sh
. "$here/as_root.sh"

lists=("$here/debian-packages-run.txt")
case "${1:-}" in
  --run) ;;
  "") lists+=("$here/debian-packages.txt") ;;
  *) echo "usage: scripts/setup.sh [--run]" >&2; exit 2 ;;
esac

mapfile -t wanted < <(cat "${lists[@]}" | grep -v -E '^\s*(#|$)')
missing=()
for pkg in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done
# A fresh machine often runs its own package updates at boot. apt-get waits
# for dpkg's locks itself (DPkg::Lock::Timeout), not for the locks of the
# package lists and the download folder: a run refused for one of those is
# tried again until the same time has passed.
readonly lock_wait=1200
apt_get() {
  local deadline=$((SECONDS + lock_wait)) errors status told=no
  errors=$(mktemp)
  while :; do
    status=0
    as_root env LC_ALL=C DEBIAN_FRONTEND=noninteractive \
      apt-get -o DPkg::Lock::Timeout="$lock_wait" "$@" 2>"$errors" || status=$?
    if [ "$status" -eq 0 ] || ! grep -q '^E: Could not get lock' "$errors" || [ "$SECONDS" -ge "$deadline" ]; then
      break
    fi
    if [ "$told" = no ]; then
      echo "setup.sh: waiting for the package manager, which another program is using"
      told=yes
    fi
    sleep 5
  done
  cat "$errors" >&2
  rm -f "$errors"
  return "$status"
}

if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt_get update -qq
  apt_get install -y -qq --no-install-recommends "${missing[@]}"
fi

[ "${1:-}" = --run ] && exit 0
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  as_root sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
  as_root locale-gen >/dev/null
fi
