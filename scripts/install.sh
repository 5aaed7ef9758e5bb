#!/usr/bin/env bash
# Builds Korvane's Debian package (preset release) and installs it with apt,
# which brings the Qt runtime and the fonts it depends on. Installing needs
# root: the script uses sudo when it does not run as root.
# Remove it again with: apt remove korvane
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck source=scripts/as_root.sh
. scripts/as_root.sh
bash scripts/setup.sh --run
bash scripts/build.sh release
out=$PWD/build-release/package
rm -rf "$out"
cpack --config build-release/CPackConfig.cmake -B "$out" >/dev/null
debs=("$out"/*.deb)
if [ "${#debs[@]}" -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "install.sh: cpack made no single package in $out" >&2
  exit 1
fi
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --reinstall "${debs[0]}"
echo "installed ${debs[0]##*/}: korvane and korvane-calc are in /usr/bin"
