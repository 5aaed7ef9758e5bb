#!/usr/bin/env bash
# The SVG of korvane-calc --svg as other programs read it: valid SVG 1.1 by
# its DTD (from the local XML catalogue, never the network), drawn to scale in
# mm, and rendered by rsvg-convert.
#   tests/sheet_svg_test.sh KORVANE_CALC
set -euo pipefail

calc=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The value of an XPath expression over the document.
xpath() {
  xmllint --nonet --xpath "$2" "$1"
}

# check_design NAME U1 U2 I2 F OUTLINE_WIDTH...: with the arguments in
# $options (--core NAME) before the inputs.
options=()
check_design() {
  local name=$1 svg="$work/$1.svg"
  shift
  local u1=$1 u2=$2 i2=$3 f=$4
  shift 4
  "$calc" --svg "${options[@]}" "$u1" "$u2" "$i2" "$f" >"$svg" ||
    fail "$name: korvane-calc --svg failed"
  xmllint --noout --nonet --valid "$svg" || fail "$name: not valid SVG 1.1"
  local width height box
  width=$(xpath "$svg" 'string(/*/@width)')
  height=$(xpath "$svg" 'string(/*/@height)')
  box=$(xpath "$svg" 'string(/*/@viewBox)')
  [ "$box" = "0 0 ${width%mm} ${height%mm}" ] || fail "$name: viewBox $box for $width x $height"
  [[ $width == *mm && $height == *mm ]] || fail "$name: size $width x $height is not in mm"
  # One outline for each core, as wide as the number in the core's name.
  local count=0 outline expected
  for expected in "$@"; do
    count=$((count + 1))
    outline=$(xpath "$svg" "string((//*[local-name()='rect'][@class='outline'])[$count]/@width)")
    [ "$outline" = "$expected" ] || fail "$name: outline $count is $outline mm wide, not $expected"
  done
  local outlines
  outlines=$(xpath "$svg" "count(//*[local-name()='rect'][@class='outline'])")
  [ "$outlines" = "$count" ] || fail "$name: $outlines outlines, expected $count"
  rsvg-convert --dpi-x 254 --dpi-y 254 -o "$work/$name.png" "$svg" ||
    fail "$name: rsvg-convert cannot render it"
  [ -s "$work/$name.png" ] || fail "$name: rsvg-convert wrote nothing"
}

# The texts of a document, one a line.
texts() {
  xpath "$1" "//*[local-name()='text']/text()"
}

check_design worked_example 230 12 2 50 54 42
# Dimensions with their unit, the scale bar, and the legend's estimates.
for label in "a 18 mm" "e 27 mm" "g 9 mm" "a 12 mm" "e 30 mm" "10 mm" "Scale 1:1" \
  "estimated mass 640 g, rise 26.1 K" "estimated full-load output 12.5 V" \
  "estimated mass 628 g, rise 27.9 K" "estimated full-load output 12.2 V" \
  "primary, 1230 turns, h1 3.849 mm" "secondary, 75 turns, h2 2.747 mm" \
  "U1= 230 [V]  U2= 12 [V]  I2= 2 [A]  f= 50 [Hz]" \
  "This sheet does not certify the insulation: a transformer for mains must meet the safety rules where it is used."; do
  texts "$work/worked_example.svg" | grep -qxF "$label" || fail "worked_example: no text \"$label\""
done
# The sheet's text is the document's description.
desc=$(xpath "$work/worked_example.svg" "string(/*/*[local-name()='desc'])")
"$calc" --sheet 230 12 2 50 | tail -n +35 >"$work/sheet.txt"
[ "$desc" = "$(cat "$work/sheet.txt")" ] || fail "worked_example: the description is not the sheet's text"
check_design ei_only 230 36 10 50 150
check_design none_fits 110 48 12 50
check_design largest_m 230 30 8 50 120 102

# A chosen lamination alone, whether the windings fit it or not.
options=(--core "EI 66")
check_design chosen_ei66 230 12 2 50 66
texts "$work/chosen_ei66.svg" | grep -qxF "estimated full-load output 12.6 V" || fail "chosen_ei66: no full-load output"
# Another construction: the split bobbin's walls, and no tape between the windings.
options=(--core "EI 66" --split --margin 1.5)
check_design chosen_ei66_split 230 12 2 50 66
texts "$work/chosen_ei66_split.svg" | grep -qxF "former and walls 1 mm" || fail "chosen_ei66_split: no walls"
formers=$(xpath "$work/chosen_ei66_split.svg" "count(//*[local-name()='rect'][@class='former'])")
[ "$formers" = 8 ] || fail "chosen_ei66_split: $formers rectangles of the former, expected 8"
options=(--core "M 102 a,b")
check_design chosen_m102 230 12 2 50 102
options=(--core "EI 30")
check_design chosen_ei30_none_fits 230 115 18 60 30
texts "$work/chosen_ei30_none_fits.svg" | grep -qxF "does not fit: area and build fill above 1" ||
  fail "chosen_ei30_none_fits: no words that it does not fit"
options=(--core "EI 150")
check_design chosen_ei150_none_fits 230 115 18 60 150
