#!/usr/bin/env bash
# korvane-calc --sheet and --svg with the construction's options: the sheet
# built as they say; a bad value, a missing one or an option given twice is
# one line on standard error naming the option, status 2 and nothing on
# standard output; the options without --sheet or --svg are a usage error.
#   tests/construction_option_test.sh KORVANE_CALC
set -uo pipefail

calc=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

readonly lengths=(--former --margin --layer-insulation --winding-insulation --wrap)

# shellcheck source=tests/calc_test_support.sh
source "$(dirname "${BASH_SOURCE[0]}")/calc_test_support.sh"

# refused WHAT LINE: the last run ended with status 2, LINE alone on standard error and nothing on
# standard output.
refused() {
  [ "$status" -eq 2 ] || fail "$1: status $status, expected 2"
  [ ! -s "$work/out" ] || fail "$1: wrote to standard output"
  [ "$(cat "$work/err")" = "$2" ] || fail "$1: [$(cat "$work/err")], expected [$2]"
}

# The worked example on a split bobbin with 1.5 mm margins, EI 66, and on the bare leg.
run --sheet --core "EI 66" --split --margin 1.5 230 12 2 50
[ "$status" -eq 0 ] || fail "split: status $status"
grep -q -F "  Fill: area 0.5361, build 8.847 mm of the window width g 11 mm (build fill 0.8043): fits" \
  "$work/out" || fail "split: not its fill"
grep -q -x -F "  the windings side by side in chambers of their own" "$work/out" || fail "split: not stated"
cp "$work/out" "$work/split"
run 230 --margin=1.5 12 2 50 --sheet
refused "--margin=1.5" "$usage"
# Anywhere among the inputs, in any order.
run 230 --split 12 --core "EI 66" 2 --margin 1.5 50 --sheet
cmp -s "$work/split" "$work/out" || fail "split among the inputs: another sheet"
run --sheet --former 0 --margin 0 --layer-insulation 0 --winding-insulation 0 --wrap 0 230 12 2 50
grep -q -F "108 turns a layer on 27 mm, 12 layers" "$work/out" || fail "bare leg: not 108 a layer"
grep -q -F "Construction: former 0 mm, margin 0 mm, layer insulation 0 mm, winding insulation 0 mm, wrap 0 mm;" \
  "$work/out" || fail "bare leg: the construction not stated"
# The ends of the range, and numbers as std::from_chars reads them.
for value in 0 10 0.05 5e-1 1E1 007 -0; do
  run --svg --former "$value" 230 12 2 50
  [ "$status" -eq 0 ] || fail "--former $value: status $status, $(cat "$work/err")"
done
run --sheet --wrap -0 230 12 2 50
grep -q -F "wrap 0 mm;" "$work/out" || fail "--wrap -0: not 0 mm"
# The 33 lines and the proposals' sheet with the defaults given as options, as without them.
run --sheet 230 12 2 50
cp "$work/out" "$work/defaults"
run --sheet --former 1 --margin 0 --layer-insulation 0.05 --winding-insulation 0.15 --wrap 0.1 230 12 2 50
cmp -s "$work/defaults" "$work/out" || fail "the defaults given: another sheet"

# Bad values of every length: not a number as std::from_chars reads it in full, out of range.
bad_values=("" " 1" "1 " "1,5" "abc" "-1" "-0.001" "10.000001" "11" "1e400" "1e-400" "inf" "nan"
  "+1" "0x1" "1mm" "--sheet" $'1\n')
for option in "${lengths[@]}"; do
  for value in "${bad_values[@]}"; do
    for output in --sheet --svg; do
      run "$output" "$option" "$value" 230 12 2 50
      what="$output $option [$(printf '%q' "$value")]"
      [ "$status" -eq 2 ] || fail "$what: status $status"
      [ ! -s "$work/out" ] || fail "$what: wrote to standard output"
      [ "$(wc -l <"$work/err")" = 1 ] || fail "$what: not one line on standard error"
      line=$(cat "$work/err")
      [[ $line == "korvane-calc: $option takes a length from 0 to 10 mm, not \""* ]] || fail "$what: $line"
    done
  done
  # Missing, and given twice.
  run --sheet 230 12 2 50 "$option"
  refused "$option missing" "korvane-calc: $option takes a length from 0 to 10 mm after it"
  run --sheet "$option" 1 230 12 2 50 "$option" 1
  refused "$option twice" "korvane-calc: $option is given twice"
  # Without --sheet or --svg, and with --session: the usage.
  run "$option" 1 230 12 2 50
  refused "$option without a sheet" "$usage"
  run --session "$option" 1
  refused "$option with --session" "$usage"
done
run --sheet --split --split 230 12 2 50
refused "--split twice" "korvane-calc: --split is given twice"
run --split 230 12 2 50
refused "--split without a sheet" "$usage"
# Escapes in the value as named, and a long value cut short.
run --sheet --wrap $'1\t\xff' 230 12 2 50
refused "escapes" 'korvane-calc: --wrap takes a length from 0 to 10 mm, not "1\x09\xFF"'
long=$(head -c 1000 /dev/zero | tr '\0' 9)
run --sheet --wrap "$long" 230 12 2 50
grep -q -F '"... (1000 bytes)' "$work/err" || fail "the long value is not cut: $(head -c 200 "$work/err")"
# The argument after a length's option is its value: the inputs are then one short.
run --sheet --former 230 12 2 50
refused "--former 230" "$usage"
# After --, an option is a box text.
run --sheet -- --former 12 2 50
[ "$status" -eq 1 ] || fail "-- --former: status $status"
# --help names every option with its default.
"$calc" --help >"$work/help" || fail "--help: status $?"
for option in "--former MM (1)" "--margin MM (0)" "--layer-insulation MM (0.05)" \
  "--winding-insulation MM (0.15)" "--wrap MM (0.1)" "--split (off)"; do
  grep -q -F -e "$option" "$work/help" || fail "--help does not name $option"
done
# A refused design as without the options.
run --sheet --former 2 230 -12 2 50
[ "$status" -eq 1 ] || fail "a refused design: status $status"
[ "$(cat "$work/err")" = "Power Error: The Power Is Very Low,Minimum Power Is 5 [va]" ] ||
  fail "a refused design: $(cat "$work/err")"
echo "construction_option_test: passed"
