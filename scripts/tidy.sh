#!/usr/bin/env bash
# Runs clang-tidy with the committed .clang-tidy over Korvane's own sources, in
# parallel, from the compile database of the default build; any finding fails.
#   scripts/tidy.sh [JOBS]    (default: one job a processor)
# The default build (build/) is made first, so that the sources Qt's moc
# generates for the tests exist.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
jobs=${1:-$(nproc)}

bash scripts/build.sh default
log=build/clang-tidy.log
status=0
# Only the project's folders: not the sources the build generates.
run-clang-tidy -p build -j "$jobs" -quiet "^$PWD/(bench|cli|design|fuzz|gui|tests|window)/" 2>&1 |
  sed -E 's/\x1b\[[0-9;]*m//g' >"$log" || status=$?
# run-clang-tidy prints each clang-tidy command line before that file's findings.
files=$(grep -c -E '^clang-tidy(-[0-9]+)? ' "$log" || true)
if [ "$status" -ne 0 ] || grep -q -E ': (warning|error):' "$log"; then
  grep -v -E '^clang-tidy(-[0-9]+)? |^[0-9]+ warnings? generated\.$|^Suppressed [0-9]+ warnings' "$log" >&2
  echo "tidy.sh: clang-tidy found the above (full log: $log)" >&2
  exit 1
fi
echo "tidy.sh: clang-tidy passed on $files files"
