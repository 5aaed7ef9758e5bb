# Sourced by the tests that read the package: sets deb to the package in
# $scratch, or exits 77 (skipped) when the package test built none.
set -- "$scratch"/*.deb
if [ ! -f "$1" ]; then
  echo "skipped: no package was built in $scratch"
  exit 77
fi
deb=$1
