#!/usr/bin/env bash
# Sets up the machine, checks the style, builds Korvane and runs every test.
# Each step's name is printed when it starts and its time when it ends, and
# all the steps' times once more at the end; the first step that fails ends
# the run with its status.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
jobs=$(nproc)
started=$SECONDS
report=()

duration() { printf '%d min %02d s' $(($1 / 60)) $(($1 % 60)); }

summary() {
  local line
  echo "=== times"
  for line in "${report[@]}"; do echo "  $line"; done
  echo "  total: $(duration $((SECONDS - started)))"
}

# step NAME COMMAND [ARGS...]
step() {
  local name=$1 start=$SECONDS status=0 outcome="done"
  shift
  echo "=== $name"
  "$@" || status=$?
  [ "$status" -eq 0 ] || outcome="FAILED (status $status)"
  report+=("$name: $outcome in $(duration $((SECONDS - start)))")
  echo "=== ${report[-1]}"
  if [ "$status" -ne 0 ]; then
    summary
    exit "$status"
  fi
}

step "set-up" bash scripts/setup.sh
# The C++ as clang-format lays it out, and the shell scripts shellcheck clean.
step "format" bash scripts/format.sh --check
step "shellcheck" bash scripts/shellcheck.sh
# The suite under AddressSanitizer and UndefinedBehaviorSanitizer.
step "asan build" bash scripts/build.sh asan
step "asan suite" ctest --preset asan -j "$jobs"
# clang-tidy's checks over the sources of the asan build.
step "clang-tidy" bash scripts/tidy.sh
# The plain CMake idiom: default generator, default build type (Release), the
# whole suite once more on that optimised build, install, cpack. Each build
# costs minutes on a small machine, so the default preset's build, the same
# sources optimised alike, is not made a third time here.
step "plain build and suite" bash scripts/plain_build.sh
# korvane-calc --session under Valgrind's memcheck over the fuzz seed corpus.
step "memcheck" bash scripts/memcheck.sh build-plain
summary
