#!/usr/bin/env bash
# Runs clang-tidy with the committed .clang-tidy over Korvane's own sources, in
# parallel, from the compile database of the asan build; any finding fails.
# Tells how many files are done as it goes, every tenth file and the last.
#   scripts/tidy.sh [JOBS]    (default: one job a processor)
# The asan build (build-asan/) is made first, so that the sources Qt's moc
# generates for the tests exist.
#
# The test suites themselves (tests/**/*_test.cpp) are checked without the
# static analyzer (clang-analyzer-*), which took two thirds of the time of
# those files: in a test it follows mostly the failure branches of the
# assertion macros into GoogleTest and QtTest, while the path each test
# takes runs under AddressSanitizer and UndefinedBehaviorSanitizer in the
# asan suite. Every other check runs on them, and the analyzer on all the
# rest, the tests' support and the invariant checks included.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
jobs=${1:-$(nproc)}

build="build-asan"
bash scripts/build.sh asan
log=$build/clang-tidy.log
# Only the project's folders: not the sources the build generates.
suites="^$PWD/tests/(.*/)?[^/]+_test\\.cpp\$"
others="^$PWD/(?!tests/(.*/)?[^/]+_test\\.cpp\$)(bench|cli|design|fuzz|gui|tests|window)/"
listed() { grep -o -P "^ *\"file\": \"\\K[^\"]+" "$build/compile_commands.json" | grep -c -P "$1" || true; }

suites_total=$(listed "$suites")
total=$((suites_total + $(listed "$others")))
echo "tidy.sh: clang-tidy over $total files, $jobs at once"

# count_files DONE: passes run-clang-tidy's output through, counting the files
# from DONE on: it prints each clang-tidy command line before that file's
# findings.
count_files() {
  local line checked=$1
  while IFS= read -r line; do
    printf '%s\n' "$line"
    if [[ $line =~ ^clang-tidy(-[0-9]+)?\  ]]; then
      checked=$((checked + 1))
      if [ $((checked % 10)) -eq 0 ] || [ "$checked" -eq "$total" ]; then
        echo "tidy.sh: $checked of $total files checked" >&2
      fi
    fi
  done
}

# tidy REGEX DONE [RUN-CLANG-TIDY OPTIONS...]: appends to the log.
tidy() {
  local files=$1 done_before=$2
  shift 2
  PYTHONUNBUFFERED=1 run-clang-tidy -p "$build" -j "$jobs" -quiet "$@" "$files" 2>&1 |
    sed -u -E 's/\x1b\[[0-9;]*m//g' | count_files "$done_before" >>"$log"
}

status=0
: >"$log"
tidy "$suites" 0 '-checks=-clang-analyzer-*' || status=$?
tidy "$others" "$suites_total" || status=$?
if [ "$status" -ne 0 ] || grep -q -E ': (warning|error):' "$log"; then
  grep -v -E '^clang-tidy(-[0-9]+)? |^[0-9]+ warnings? generated\.$|^Suppressed [0-9]+ warnings' "$log" >&2
  echo "tidy.sh: clang-tidy found the above (full log: $log)" >&2
  exit 1
fi
echo "tidy.sh: clang-tidy passed on $total files"
