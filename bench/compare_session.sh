#!/usr/bin/env bash
# Times korvane-calc --session as a whole process over the session
# benchmark's stream of generated commands (tests/support/command_stream.h) for the
# commit checked out here and an older one, side by side, and says whether the
# two answer the stream with the same bytes. Each commit is built
# the same way in a temporary git worktree; the two programs then run in turn,
# after one warm-up run each. A run's figure is its CPU time, user plus
# system, as the shell's time reports it. Prints each program's median, minimum
# and maximum, its median per command, and the ratio old/new of the medians
# and the median of the ratios run by run.
#   bench/compare_session.sh OLD_COMMIT [RUNS] [COMMANDS]    (7 runs, 20000 commands)
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 3 ]; then
  echo "usage: bench/compare_session.sh OLD_COMMIT [RUNS] [COMMANDS]" >&2
  exit 2
fi
runs=${2:-7}
repo=$(git -C "$(dirname "${BASH_SOURCE[0]}")" rev-parse --show-toplevel)
old=$(git -C "$repo" rev-parse --verify --quiet "$1^{commit}") || {
  echo "bench/compare_session.sh: no commit $1" >&2
  exit 2
}
new=$(git -C "$repo" rev-parse HEAD)

work=$(mktemp -d)
cleanup() {
  for tree in "$work"/old "$work"/new; do
    [ -d "$tree" ] && git -C "$repo" worktree remove --force "$tree"
  done
  rm -rf "$work"
}
trap cleanup EXIT

# build NAME COMMIT TARGET...: builds the targets of COMMIT in $work/NAME.
build() {
  local name=$1 commit=$2
  shift 2
  echo "building ${commit:0:10} ..." >&2
  git -C "$repo" worktree add --detach "$work/$name" "$commit" >/dev/null 2>&1
  cmake -S "$work/$name" -B "$work/$name/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKORVANE_BUILD_GUI=OFF -DKORVANE_BUILD_TESTS=OFF -DKORVANE_BUILD_BENCH="$([ "$name" = new ] && echo ON || echo OFF)" \
    -DKORVANE_PACKAGING=OFF >"$work/$name.log" 2>&1
  cmake --build "$work/$name/build" --target "$@" >>"$work/$name.log" 2>&1 || {
    cat "$work/$name.log" >&2
    exit 1
  }
}

build old "$old" korvane-calc
build new "$new" korvane-calc korvane_command_stream_print
stream="$work/stream.txt"
"$work/new/build/bench/korvane_command_stream" ${3:+"$3"} >"$stream"
commands=$(wc -l <"$stream")

# cpu_seconds PROGRAM: the CPU time of one session run over the stream.
cpu_seconds() {
  local TIMEFORMAT='%3U %3S' status=0
  { time "$1" --session <"$stream" >/dev/null 2>&1 || status=$?; } 2>"$work/time"
  if [ "$status" -gt 1 ]; then
    echo "bench/compare_session.sh: $1 ended with status $status" >&2
    exit 1
  fi
  awk '{ printf "%.3f\n", $1 + $2 }' "$work/time"
}

old_calc="$work/old/build/cli/korvane-calc"
new_calc="$work/new/build/cli/korvane-calc"
cpu_seconds "$old_calc" >/dev/null
cpu_seconds "$new_calc" >/dev/null
: >"$work/old.times"
: >"$work/new.times"
: >"$work/ratios"
for ((run = 1; run <= runs; run++)); do
  a=$(cpu_seconds "$old_calc")
  b=$(cpu_seconds "$new_calc")
  echo "$a" >>"$work/old.times"
  echo "$b" >>"$work/new.times"
  awk -v a="$a" -v b="$b" 'BEGIN { if (b > 0) printf "%.3f\n", a / b }' >>"$work/ratios"
done

# The replies of both, byte for byte.
"$old_calc" --session <"$stream" >"$work/old.replies" 2>/dev/null || true
"$new_calc" --session <"$stream" >"$work/new.replies" 2>/dev/null || true
if cmp -s "$work/old.replies" "$work/new.replies"; then
  same="the same bytes ($(wc -c <"$work/new.replies") of replies)"
else
  # cmp's status 1 says they differ, which is what is being reported.
  first=$(cmp "$work/old.replies" "$work/new.replies" | sed -n 's/.* line //p' || true)
  same="different bytes, from line $first"
fi

median() { sort -g "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
range() { sort -g "$1" | awk 'NR == 1 { low = $1 } { high = $1 } END { print low, high }'; }

echo "korvane-calc --session over $commands generated commands, $runs runs each, CPU seconds (user + system)"
printf '%-12s %10s %10s %10s %16s\n' commit median min max "µs per command"
for name in old new; do
  commit=$([ "$name" = old ] && echo "$old" || echo "$new")
  m=$(median "$work/$name.times")
  read -r low high < <(range "$work/$name.times")
  printf '%-12s %10s %10s %10s %16s\n' "${commit:0:10}" "$m" "$low" "$high" \
    "$(awk -v s="$m" -v n="$commands" 'BEGIN { printf "%.2f", s / n * 1e6 }')"
done
awk -v a="$(median "$work/old.times")" -v b="$(median "$work/new.times")" -v r="$(median "$work/ratios")" \
  'BEGIN { printf "old/new: ratio of the medians %.2f, median of the run-by-run ratios %.2f\n", a / b, r }'
echo "replies: $same"
