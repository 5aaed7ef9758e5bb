# shellcheck shell=sh
# Sourced by the tests that read the package.
# deb_or_skip SCRATCH_DIR prints the package that build_deb.sh left in
# SCRATCH_DIR; when there is none it says so on standard error and returns 77,
# the status of a skipped test:  deb=$(deb_or_skip "$scratch") || exit
deb_or_skip() {
  for package in "$1"/*.deb; do
    if [ -f "$package" ]; then
      echo "$package"
      return 0
    fi
  done
  echo "skipped: no package was built in $1" >&2
  return 77
}
