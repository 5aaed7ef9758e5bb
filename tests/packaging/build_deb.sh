#!/bin/sh
# build_deb.sh CPACK BUILD_DIR SCRATCH_DIR
# Builds the Debian package of BUILD_DIR into an emptied SCRATCH_DIR. Exits 77
# (skipped) when a tool that CPack needs for it is missing; SCRATCH_DIR is then
# left empty, so the tests that read the package skip too.
set -eu
cpack=$1 build_dir=$2 scratch=$3
rm -rf "$scratch"
mkdir -p "$scratch"
# dpkg-shlibdeps and file find the shared libraries the programs need.
for tool in dpkg dpkg-shlibdeps file; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed (scripts/setup.sh installs it)"
    exit 77
  fi
done
"$cpack" --config "$build_dir/CPackConfig.cmake" -G DEB -B "$scratch"
set -- "$scratch"/*.deb
if [ "$#" -ne 1 ] || [ ! -f "$1" ]; then
  echo "expected one .deb in $scratch, found: $*" >&2
  exit 1
fi
echo "built $1"
