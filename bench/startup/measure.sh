#!/usr/bin/env bash
# Measures, for korvane and for a minimal Qt Widgets window with the same
# controls, the time from process start to the first painted main window and
# the peak resident memory with the window shown. Both run alternately, RUNS
# times each, on the offscreen platform (or on a virtual X server with
# --xvfb); prints the medians and korvane's ratio to the minimal program.
# Usage: bench/startup/measure.sh [--xvfb] [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
self="$PWD/bench/startup/measure.sh"

xvfb=no
case "${1:-}" in
  --xvfb) xvfb=yes; shift ;;
  --on-this-display) xvfb=inside; shift ;;
esac
build=${1:-build}
runs=${2:-15}
cmake --build "$build" --target korvane_startup_probe minimal_window_probe >/dev/null

korvane_probe="$build/bench/startup/korvane_startup_probe"
minimal_probe="$build/bench/startup/minimal_window_probe"

# One run: prints "<milliseconds to first paint> <peak RSS in kB>".
run_once() {
  local start out painted rss
  start=$(date +%s%N)
  out=$("$1" 2>/dev/null)
  painted=${out#*first_paint_ns=}
  painted=${painted%% *}
  rss=${out#*peak_rss_kb=}
  awk -v s="$start" -v p="$painted" -v r="$rss" 'BEGIN { printf "%.2f %d\n", (p - s) / 1e6, r }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; print m }'; }

measure_all() {
  local k_times=() k_rss=() m_times=() m_rss=() i t r
  run_once "$korvane_probe" >/dev/null   # warm the caches once
  run_once "$minimal_probe" >/dev/null
  for ((i = 0; i < runs; i++)); do
    read -r t r < <(run_once "$korvane_probe"); k_times+=("$t"); k_rss+=("$r")
    read -r t r < <(run_once "$minimal_probe"); m_times+=("$t"); m_rss+=("$r")
  done
  local kt kr mt mr
  kt=$(printf '%s\n' "${k_times[@]}" | median)
  kr=$(printf '%s\n' "${k_rss[@]}" | median)
  mt=$(printf '%s\n' "${m_times[@]}" | median)
  mr=$(printf '%s\n' "${m_rss[@]}" | median)
  echo "platform: ${QT_QPA_PLATFORM}, runs: $runs each, medians"
  printf '%-22s %10s %12s\n' "" "first paint" "peak RSS"
  printf '%-22s %8.1f ms %9d kB\n' "korvane" "$kt" "$kr"
  printf '%-22s %8.1f ms %9d kB\n' "minimal Qt window" "$mt" "$mr"
  awk -v kt="$kt" -v mt="$mt" -v kr="$kr" -v mr="$mr" \
    'BEGIN { printf "%-22s %8.2f x  %9.2f x\n", "ratio", kt / mt, kr / mr }'
}

if [ "$xvfb" = yes ]; then
  exec bash tests/gui/with_xvfb.sh 1280x800x24 "$self" --on-this-display "$build" "$runs"
elif [ "$xvfb" = inside ]; then
  export QT_QPA_PLATFORM=xcb
  measure_all
else
  export QT_QPA_PLATFORM=offscreen
  measure_all
fi
