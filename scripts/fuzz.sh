#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for the given time, all at once.
#   scripts/fuzz.sh [SECONDS [TARGET...]]    (default: 60 seconds, every target)
# Targets: read_number, session, session_json. The corpus each run grows and
# any input that breaks an invariant or crashes are kept under the fuzz
# preset's build folder, build-fuzz: corpus/TARGET/, findings/TARGET/,
# logs/TARGET.log. Exits 1 when any target found something.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

seconds=${1:-60}
shift || true
targets=("$@")
[ "${#targets[@]}" -gt 0 ] || targets=(read_number session session_json)
build="build-fuzz"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
pids=()
for target in "${targets[@]}"; do
  mkdir -p "$build/corpus/$target" "$build/findings/$target" "$build/logs"
  # The first folder receives what the run discovers; the seeds stay as they are.
  "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -dict="fuzz/dict/$target.dict" -print_final_stats=1 -artifact_prefix="$build/findings/$target/" \
    "$build/corpus/$target" "fuzz/corpus/$target" >"$build/logs/$target.log" 2>&1 &
  pids+=("$!")
done

failed=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  status=0
  wait "${pids[$i]}" || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/logs/$target.log" | tail -1)
  if [ "$status" -eq 0 ]; then
    echo "$target: ${runs:-?} executions, nothing found"
  else
    echo "$target: FOUND something (exit $status), see $build/logs/$target.log and $build/findings/$target/"
    failed=1
  fi
done
exit "$failed"
