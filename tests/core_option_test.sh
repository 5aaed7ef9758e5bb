#!/usr/bin/env bash
# korvane-calc --sheet --core NAME and --svg --core NAME: the sheet of the
# named lamination alone, and for a name no table holds one line on standard
# error naming it and the known names, status 2 and nothing on standard output.
#   tests/core_option_test.sh KORVANE_CALC SOURCE_DIR
set -uo pipefail

calc=$1
data=$2/tests/data
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shellcheck source=tests/calc_test_support.sh
source "$(dirname "${BASH_SOURCE[0]}")/calc_test_support.sh"

expect() {
  local expected_status=$1 what=$2
  [ "$status" -eq "$expected_status" ] || fail "$what: status $status, expected $expected_status"
}

# The usage line and the laminations there are, as the program writes them:
# cli_test.cmake holds the usage line to the manual, and the C++ tests hold
# the names to the tables. Here every name must give the sheet of its own.
run --sheet --core "EI 99" 230 12 2 50
expect 2 "EI 99"
known=$(sed -n 's/^korvane-calc: no lamination "EI 99" in the tables, which hold //p' "$work/err")
mapfile -t names < <(grep -o '"[^"]*"' <<<"$known" | tr -d '"')
[ "${#names[@]}" -gt 1 ] || fail "no names of laminations in: $(cat "$work/err")"

# The sheet of the chosen lamination: the 33 lines, a blank line and the sheet of that one.
run --sheet --core "EI 66" 230 12 2 50
expect 0 "EI 66"
{ cat "$data/worked_example.txt"; echo; cat "$data/worked_example_sheet_ei66.txt"; } |
  cmp -s - "$work/out" || fail "EI 66: the sheet differs from tests/data/worked_example_sheet_ei66.txt"
[ ! -s "$work/err" ] || fail "EI 66: wrote to standard error"
# Wherever --core and its name stand among the inputs.
cp "$work/out" "$work/ei66"
run 230 --core "EI 66" 12 2 --sheet 50
expect 0 "EI 66 among the inputs"
cmp -s "$work/ei66" "$work/out" || fail "EI 66 among the inputs: another sheet"

for name in "${names[@]}"; do
  run --sheet --core "$name" 230 12 2 50
  expect 0 "$name"
  blocks=$(grep -c -x -E "(EI|M) [0-9]+( a,b)?" "$work/out")
  if [ "$blocks" != 1 ] || ! grep -q -x -F "$name" "$work/out"; then
    fail "$name: not its block alone"
  fi
done
# No lamination fits 230 V, 115 V, 18 A, 60 Hz; the sheet of EI 150 says by how much it does not.
run --sheet --core "EI 150" 230 115 18 60
expect 0 "EI 150 for a design none holds"
grep -q -x -F "    by its build: 13.040 mm more than the window width g" "$work/out" ||
  fail "EI 150 for a design none holds: no words that it does not fit"
# A refused design as without --core.
run --sheet --core "EI 66" 230 -12 2 50
expect 1 "a refused design"
[ "$(cat "$work/err")" = "Power Error: The Power Is Very Low,Minimum Power Is 5 [va]" ] ||
  fail "a refused design: $(cat "$work/err")"

# Names no table holds: case, blanks, "None Fits", empty, numbers, near names,
# control characters, bytes that are not UTF-8, and a very long one.
long=$(head -c 100000 /dev/zero | tr '\0' x)
bad_names=("ei 54" "EI54" "EI  54" " EI 54" "EI 54 " "None Fits" "" "54" "0" "-1" "EI 84"
  "EI 84 a, b" "EI 84 a,b " "M 102" "m 102 a,b" "EI 55" $'EI 54\n' $'EI\t54' $'\xff\xfe' "\"EI 54\"" "$long")
for name in "${bad_names[@]}"; do
  for output in --sheet --svg; do
    run "$output" --core "$name" 230 12 2 50
    what="$output --core [$(printf '%q' "${name:0:40}")]"
    expect 2 "$what"
    [ ! -s "$work/out" ] || fail "$what: wrote to standard output"
    [ "$(wc -l <"$work/err")" = 1 ] || fail "$what: not one line on standard error"
    line=$(cat "$work/err")
    [[ $line == 'korvane-calc: no lamination "'* ]] || fail "$what: $line"
    [[ $line == *" in the tables, which hold $known" ]] || fail "$what: $line"
    [ "${#line}" -lt 700 ] || fail "$what: a line of ${#line} bytes"
  done
done
run --sheet --core "$long" 230 12 2 50
grep -q '"\.\.\. (100000 bytes) in the tables' "$work/err" || fail "the long name is not cut: $(head -c 200 "$work/err")"
run --sheet --core $'EI\t54\xff' 230 12 2 50
grep -q -F 'no lamination "EI\x0954\xFF" in' "$work/err" || fail "escapes: $(cat "$work/err")"
# An unknown name is refused before the design is checked.
run --sheet --core "EI 99" 230 -12 2 50
expect 2 "an unknown name and a refused design"

# --core needs --sheet or --svg, a name, and comes once.
for arguments in "--core|EI 66|230|12|2|50" "--sheet|230|12|2|50|--core" "--sheet|--core|EI 66|--core|EI 66|230|12|2|50" \
  "--session|--core|EI 66" "--sheet|--svg|--core|EI 66|230|12|2|50"; do
  IFS='|' read -r -a args <<<"$arguments"
  run "${args[@]}"
  expect 2 "$arguments"
  [ "$(cat "$work/err")" = "$usage" ] || fail "$arguments: $(cat "$work/err")"
  [ ! -s "$work/out" ] || fail "$arguments: wrote to standard output"
done
# After --, "--core" is a box text.
run -- --core 12 2 50
expect 1 "-- --core"
echo "core_option_test: passed"
