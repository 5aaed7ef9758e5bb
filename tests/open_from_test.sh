#!/usr/bin/env bash
# korvane-calc --from FILE: the design saved in FILE, opened as the window
# opens one; what cannot be opened is one line on standard error, status 2.
#   tests/open_from_test.sh KORVANE_CALC SAVED_DESIGNS COUNT SOURCE_DIR
# COUNT seeded saved designs each give back exactly their result lines.
set -uo pipefail

calc=$1
designs=$2
count=$3
data=$4/tests/data
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# run ARGUMENT...: runs korvane-calc, its output in $work/out and $work/err, its status in $status.
run() {
  status=0
  timeout 30 "$calc" "$@" >"$work/out" 2>"$work/err" || status=$?
}

expect() {
  local expected_status=$1 expected_err=$2 what=$3
  [ "$status" -eq "$expected_status" ] || fail "$what: status $status, expected $expected_status"
  [ "$(cat "$work/err")" = "$expected_err" ] ||
    fail "$what: standard error [$(cat "$work/err")], expected [$expected_err]"
}

inputs='U1= 230 [V]  U2= 12 [V]  I2= 2 [A]  f= 50 [Hz]'
{ echo "$inputs"; cat "$data/worked_example.txt"; } >"$work/design.txt"
cp "$work/design.txt" "$work/kept.txt"

# The worked example's file: its 33 lines, its sheet, its drawing.
run --from "$work/design.txt"
expect 0 "" "--from the worked example"
cmp -s "$work/out" "$data/worked_example.txt" || fail "--from: not the 33 lines"
for form in --sheet --svg; do
  "$calc" "$form" 230 12 2 50 >"$work/typed" || fail "$form 230 12 2 50"
  run "$form" --from "$work/design.txt"
  expect 0 "" "$form --from"
  cmp -s "$work/out" "$work/typed" || fail "$form --from: not what $form 230 12 2 50 prints"
done
run --svg --core "EI 66" --from "$work/design.txt"
expect 0 "" "--svg --core --from"
cmp -s "$work/design.txt" "$work/kept.txt" || fail "opening changed the file"

# An edited file: what Korvane calculates now, and a line that says so.
sed 's/^I1= .*/I1= 1 [A]/' "$work/design.txt" >"$work/edited.txt"
run --from "$work/edited.txt"
expect 0 "Open Design: The results in \"$work/edited.txt\" differ from those its inputs give \
now, first in result line 3: the file holds \"I1= 1 [A]\" where Korvane gives \"I1= \
0.127253446447508 [A]\". The panel shows the results of now." "--from an edited file"
cmp -s "$work/out" "$data/worked_example.txt" || fail "--from an edited file: not the 33 lines"

# An input the window refuses: its message, status 1, as typed.
echo 'U1= 230 [V]  U2= 12 [V]  I2= 2 [A]  f= 70 [Hz]' >"$work/refused.txt"
run 230 12 2 70
typed=$(cat "$work/err")
run --from "$work/refused.txt"
expect 1 "$typed" "--from a refused input"
[ ! -s "$work/out" ] || fail "--from a refused input: something on standard output"

# What cannot be opened: one line naming it, status 2, at once.
mkfifo "$work/fifo"
mkdir "$work/folder"
printf 'a shopping list\n' >"$work/notes.txt"
{ cat "$work/design.txt"; head -c 70000 /dev/zero | tr '\0' '\n'; } >"$work/large.txt"
{ cat "$work/design.txt"; printf '\0'; } >"$work/nul.txt"
{ cat "$work/design.txt"; printf '\351t\351\n'; } >"$work/latin1.txt"
ln -s "$work/nowhere" "$work/dangling"
while IFS='|' read -r name reason; do
  run --from "$name"
  expect 2 "korvane-calc: cannot open \"$name\": $reason" "--from $name"
  [ ! -s "$work/out" ] || fail "--from $name: something on standard output"
done <<EOF_CASES
$work/fifo|it is a FIFO, not a regular file
$work/folder|it is a directory, not a regular file
/dev/zero|it is a character device, not a regular file
$work/missing.txt|No such file or directory
$work/dangling|No such file or directory
$work/notes.txt|it holds no inputs line ("U1= ... [V]  U2= ... [V]  I2= ... [A]  f= ... [Hz]")
$work/large.txt|it is larger than 64 KiB, which no saved design is
$work/nul.txt|it holds a NUL byte: it is not text
$work/latin1.txt|byte $(($(wc -c <"$work/design.txt") + 1)) is not UTF-8: it is not text
EOF_CASES
[ -p "$work/fifo" ] || fail "the FIFO is gone"

# --from takes one file and no box texts.
usage=$("$calc" 2>&1)
for arguments in "--from" "--from $work/design.txt 230 12 2 50" \
  "--from $work/design.txt --from $work/design.txt" "--session --from $work/design.txt"; do
  # shellcheck disable=SC2086
  run $arguments
  expect 2 "$usage" "$arguments"
done
run --from --version
expect 2 "korvane-calc: cannot open \"--version\": No such file or directory" \
  "the argument after --from is its file"

# Seeded typed designs, saved and opened again: each gives its own lines.
mkdir "$work/saved"
"$designs" "$count" 20270104 "$work/saved" || fail "the saved designs could not be made"
for ((i = 1; i <= count; i++)); do
  file=$work/saved/$i.txt
  run --from "$file"
  if [ "$status" -ne 0 ] || [ -s "$work/err" ]; then
    fail "--from $(head -n 1 "$file"): $(cat "$work/err")"
  fi
  tail -n +2 "$file" | cmp -s - "$work/out" || fail "--from $(head -n 1 "$file"): other lines"
done
echo "$count saved designs opened again"
