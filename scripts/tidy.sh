#!/usr/bin/env bash
# Runs clang-tidy with the committed .clang-tidy over Korvane's own sources, in
# parallel, from the compile database of the default build; any finding fails.
# Tells how many files are done as it goes, every tenth file and the last.
#   scripts/tidy.sh [JOBS]    (default: one job a processor)
# The default build (build/) is made first, so that the sources Qt's moc
# generates for the tests exist.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
jobs=${1:-$(nproc)}

bash scripts/build.sh default
log=build/clang-tidy.log
# Only the project's folders: not the sources the build generates.
sources="^$PWD/(bench|cli|design|fuzz|gui|tests|window)/"
total=$(grep -c -E "^ *\"file\": \"${sources#^}" build/compile_commands.json || true)
echo "tidy.sh: clang-tidy over $total files, $jobs at once"

# Passes run-clang-tidy's output through, counting the files: it prints each
# clang-tidy command line before that file's findings.
count_files() {
  local line done=0
  while IFS= read -r line; do
    printf '%s\n' "$line"
    if [[ $line =~ ^clang-tidy(-[0-9]+)?\  ]]; then
      done=$((done + 1))
      if [ $((done % 10)) -eq 0 ] || [ "$done" -eq "$total" ]; then
        echo "tidy.sh: $done of $total files checked" >&2
      fi
    fi
  done
}

status=0
PYTHONUNBUFFERED=1 run-clang-tidy -p build -j "$jobs" -quiet "$sources" 2>&1 |
  sed -u -E 's/\x1b\[[0-9;]*m//g' | count_files >"$log" || status=$?
if [ "$status" -ne 0 ] || grep -q -E ': (warning|error):' "$log"; then
  grep -v -E '^clang-tidy(-[0-9]+)? |^[0-9]+ warnings? generated\.$|^Suppressed [0-9]+ warnings' "$log" >&2
  echo "tidy.sh: clang-tidy found the above (full log: $log)" >&2
  exit 1
fi
echo "tidy.sh: clang-tidy passed on $total files"
