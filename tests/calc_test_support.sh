# shellcheck shell=bash
# Sourced by the shell tests of korvane-calc's arguments: the usage line, a
# failure, and a run that keeps what it printed.
#   calc=KORVANE_CALC; work=SCRATCH_DIR; source tests/calc_test_support.sh

# The usage line as korvane-calc writes it without arguments (cli_test.cmake
# holds it to the manual).
# shellcheck disable=SC2034,SC2154  # read by the tests that source this; calc is theirs
usage=$("$calc" 2>&1 >/dev/null)

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# run ARGUMENT...: runs $calc, its output in $work/out and $work/err, its status in $status.
# shellcheck disable=SC2154  # calc and work are the sourcing test's
run() {
  status=0
  "$calc" "$@" >"$work/out" 2>"$work/err" || status=$?
}
