#!/usr/bin/env bash
# Runs korvane-calc --session under Valgrind's memcheck with every file of the
# fuzz seed corpus as standard input. Any block lost at exit, invalid read or
# write, or use of an undefined value fails the run (exit 1).
#   scripts/memcheck.sh [BUILD_DIR]    (default: build, the ordinary build)
# The build folder must hold a build without sanitizers; korvane-calc is
# built there first.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

build=${1:-build}
if [ "$build" = build ]; then
  bash scripts/build.sh default
else
  cmake --build "$build" --target korvane-calc >/dev/null
fi
calc="$build/cli/korvane-calc"

findings=0
runs=0
for input in fuzz/corpus/*/*; do
  log=$(mktemp)
  status=0
  # Blocks still reachable at exit (the standard streams' buffers) are not leaks.
  valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite,indirect,possible \
    --errors-for-leak-kinds=definite,indirect,possible \
    --track-origins=yes --error-exitcode=99 --log-file="$log" \
    "$calc" --session <"$input" >/dev/null || status=$?
  runs=$((runs + 1))
  # 0 and 1 are the session's own answers; anything else is a finding.
  if [ "$status" -ne 0 ] && [ "$status" -ne 1 ]; then
    echo "memcheck: $input: exit $status"
    cat "$log"
    findings=$((findings + 1))
  fi
  rm -f "$log"
done

echo "memcheck: $runs sessions, $findings with findings"
[ "$findings" -eq 0 ]
