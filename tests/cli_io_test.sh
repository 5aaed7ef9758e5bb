#!/usr/bin/env bash
# Runs the real korvane-calc as shells and scripts do, with input and output
# that fail or stall, memory limits and signals; one case a call.
#   tests/cli_io_test.sh KORVANE_CALC CASE
# A case that needs a memory limit (ulimit -v) exits 77, skipped, when
# KORVANE_SANITIZED=1: AddressSanitizer reserves far more address space.
set -uo pipefail

calc=$1
case_name=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

readonly example='["230","12","2","50"]'
readonly line_limit=$((16 * 1024 * 1024))
# The peak memory the manual page promises, in KiB.
readonly memory_bound=$((128 * 1024))

fail() {
  echo "FAIL ($case_name): $*" >&2
  exit 1
}

expect_status() {
  [ "$1" -eq "$2" ] || fail "exit status $1, expected $2"
}

# The file holds exactly these lines.
expect_lines() {
  local file=$1
  shift
  printf '%s\n' "$@" | cmp -s - "$file" || fail "$file holds [$(head -c 300 "$file")], expected [$*]"
}

expect_empty() {
  [ ! -s "$1" ] || fail "$1 holds [$(head -c 300 "$1")], expected nothing"
}

# The file holds as many lines as there are prefixes, each starting with its own.
expect_line_starts() {
  local file=$1
  shift
  local lines
  mapfile -t lines < <(cut -c 1-100 "$file")
  [ "${#lines[@]}" -eq "$#" ] || fail "${#lines[@]} lines, expected $#: $(printf '\n  %s' "${lines[@]}")"
  local i=0
  for prefix in "$@"; do
    [[ ${lines[$i]} == "$prefix"* ]] || fail "line $((i + 1)) is [${lines[$i]}], expected [$prefix...]"
    i=$((i + 1))
  done
}

needs_memory_limit() {
  if [ "${KORVANE_SANITIZED:-0}" = 1 ]; then
    echo "skipped: a memory limit does not work under AddressSanitizer"
    exit 77
  fi
}

# Many commands, more replies than any pipe or buffer holds.
commands() {
  yes "$example" | head -n "$1"
}

repeat_byte() {
  head -c "$2" /dev/zero | tr '\0' "$1"
}

# A Calculate whose line is exactly `size` bytes long, the first text filled up.
long_command() {
  local head='["230' tail='","12","2","50"]'
  printf '%s' "$head"
  repeat_byte x $(($1 - ${#head} - ${#tail}))
  printf '%s\n' "$tail"
}

# Waits until the process has slept for half a second on end: waiting for
# input that does not come, or for its output pipe to drain.
wait_until_blocked() {
  local pid=$1 asleep=0 state
  for _ in $(seq 300); do
    state=$(cut -d' ' -f3 "/proc/$pid/stat" 2>/dev/null) || fail "the process ended early"
    if [ "$state" = S ]; then asleep=$((asleep + 1)); else asleep=0; fi
    [ "$asleep" -ge 5 ] && return 0
    sleep 0.1
  done
  fail "the process never blocked"
}

case_design_to_full_disk() {
  "$calc" 230 12 2 50 >/dev/full 2>"$work/err"
  expect_status $? 74
  expect_lines "$work/err" "korvane-calc: cannot write the output: No space left on device"
}

case_help_to_full_disk() {
  "$calc" --help >/dev/full 2>"$work/err"
  expect_status $? 74
  expect_lines "$work/err" "korvane-calc: cannot write the output: No space left on device"
}

case_version_to_full_disk() {
  "$calc" --version >/dev/full 2>"$work/err"
  expect_status $? 74
  expect_lines "$work/err" "korvane-calc: cannot write the output: No space left on device"
}

case_usage_to_full_disk() {
  "$calc" 2>/dev/full
  expect_status $? 74
}

case_session_to_full_disk() {
  commands 20000 >"$work/in"
  "$calc" --session <"$work/in" >/dev/full 2>"$work/err"
  expect_status $? 74
  expect_lines "$work/err" "korvane-calc: cannot write the output: No space left on device"
}

case_design_to_closed_output() {
  "$calc" 230 12 2 50 >&- 2>"$work/err"
  expect_status $? 74
  expect_lines "$work/err" "korvane-calc: cannot write the output: Bad file descriptor"
}

case_session_to_closed_output() {
  "$calc" --session <<<"$example" >&- 2>"$work/err"
  expect_status $? 74
  expect_lines "$work/err" "korvane-calc: cannot write the output: Bad file descriptor"
}

# The reader goes away: the session ends at once and quietly, whether the
# shell left SIGPIPE as it is or ignores it.
case_reader_goes_away() {
  commands 200000 >"$work/in"
  local statuses
  "$calc" --session <"$work/in" 2>"$work/err" | head -c 100 >/dev/null
  statuses=("${PIPESTATUS[@]}")
  expect_status "${statuses[0]}" 74
  expect_empty "$work/err"
  (
    trap '' PIPE
    "$calc" --session <"$work/in" 2>"$work/err" | head -c 100 >/dev/null
    exit "${PIPESTATUS[0]}"
  )
  expect_status $? 74
  expect_empty "$work/err"
}

case_closed_input() {
  "$calc" --session <&- >"$work/out" 2>"$work/err"
  expect_status $? 74
  expect_empty "$work/out"
  expect_lines "$work/err" "korvane-calc: cannot read the input: Bad file descriptor"
}

case_directory_as_input() {
  "$calc" --session </ >"$work/out" 2>"$work/err"
  expect_status $? 74
  expect_empty "$work/out"
  expect_lines "$work/err" "korvane-calc: cannot read the input: Is a directory"
}

case_refused_bytes() {
  printf '%s\0garbage\n\xef\xbb\xbf"new"\n"new"\0\n%s\n' "$example" "$example" \
    | "$calc" --session >"$work/out"
  expect_status $? 1
  expect_line_starts "$work/out" \
    '{"error":"line 1: holds a NUL byte"}' \
    '{"error":"line 2: starts with a byte order mark"}' \
    '{"error":"line 3: holds a NUL byte"}' \
    '{"command":"calculate","message":null,'
}

# A line of 200 MB is refused without being held, under a limit of about
# 600 MB of memory; the lines around it are answered.
case_long_line_under_memory_limit() {
  local limit=600000
  [ "${KORVANE_SANITIZED:-0}" = 1 ] && limit=unlimited
  {
    printf '%s\n' "$example"
    repeat_byte '[' 200000000
    printf '\n"new"\n'
  } | (ulimit -v "$limit" && exec "$calc" --session) >"$work/out" 2>"$work/err"
  expect_status $? 1
  expect_empty "$work/err"
  expect_line_starts "$work/out" \
    '{"command":"calculate","message":null,' \
    '{"error":"line 2: longer than 16777216 bytes"}' \
    '{"command":"new",'
}

# Lines at the limit, of every kind that takes memory to read, are answered
# within the peak memory the manual page promises.
case_lines_at_the_limit_within_the_memory_bound() {
  needs_memory_limit
  {
    long_command "$line_limit"
    printf '"'
    repeat_byte y $((line_limit - 2))
    printf '"\n'
    local quarter=$((line_limit / 4 - 8))
    printf '["%s","%s","%s","%s"]\n' "$(repeat_byte 1 "$quarter")" "$(repeat_byte 2 "$quarter")" \
      "$(repeat_byte 3 "$quarter")" "$(repeat_byte 4 "$quarter")"
    printf '['
    repeat_byte '\t' $((line_limit - 2))
    printf 'x\n'
    printf '["'
    repeat_byte z $((line_limit - 2))
    printf '\n'
    repeat_byte '[' "$line_limit"
    printf '\n'
    printf '%s\n' "$example"
  } >"$work/in"
  (ulimit -v "$memory_bound" && exec "$calc" --session) <"$work/in" >"$work/out" 2>"$work/err"
  expect_status $? 1
  expect_empty "$work/err"
  expect_line_starts "$work/out" \
    '{"command":"calculate",' \
    '{"error":"line 2: expected an array of four strings, \"new\", \"sheet\" or {\"sheet\": NAME}' \
    '{"command":"calculate",' \
    '{"error":"line 4: not valid JSON"}' \
    '{"error":"line 5: not valid JSON"}' \
    '{"error":"line 6: nested deeper than 32 levels"}' \
    '{"command":"calculate",'
}

# Memory runs out for one line: it gets an error reply and the session goes on.
case_line_beyond_memory() {
  needs_memory_limit
  {
    printf '%s\n' "$example"
    long_command "$line_limit"
    printf '"new"\n'
  } >"$work/in"
  (ulimit -v 40000 && exec "$calc" --session) <"$work/in" >"$work/out" 2>"$work/err"
  expect_status $? 1
  expect_empty "$work/err"
  expect_line_starts "$work/out" \
    '{"command":"calculate","message":null,' \
    '{"error":"line 2: out of memory"}' \
    '{"command":"new",'
}

# A signal comes while a reply of 1 MB waits for a reader that does not read:
# the reply is finished, nothing after it is begun, and the status is the
# signal's.
stop_while_blocked() {
  local signal=$1 status=$2
  {
    printf '["230%s","12","2","50"]\n' "$(repeat_byte x 1000000)"
    commands 1000
  } >"$work/in"
  mkfifo "$work/out"
  "$calc" --session <"$work/in" >"$work/out" 2>"$work/err" &
  local pid=$!
  exec 3<"$work/out"
  wait_until_blocked "$pid"
  kill -s "$signal" "$pid"
  cat <&3 >"$work/got"
  wait "$pid"
  expect_status $? "$status"
  expect_empty "$work/err"
  [ "$(wc -l <"$work/got")" -eq 1 ] || fail "$(wc -l <"$work/got") lines written"
  [ "$(wc -c <"$work/got")" -gt 1000000 ] || fail "the reply was cut after $(wc -c <"$work/got") bytes"
  [ "$(tail -c 22 "$work/got")" = '"gEI":["double",0.9]}' ] || fail "the reply does not end whole"
}

case_sigterm_while_blocked() { stop_while_blocked TERM 143; }
case_sigint_while_blocked() { stop_while_blocked INT 130; }
case_sighup_while_blocked() { stop_while_blocked HUP 129; }

# A signal comes while the session waits for its next command: it stops at
# once. SIGHUP ignored from the start (nohup) stays ignored.
case_signal_while_waiting() {
  mkfifo "$work/in"
  (
    trap '' HUP
    exec "$calc" --session
  ) <"$work/in" >"$work/out" 2>"$work/err" &
  local pid=$!
  exec 4>"$work/in"
  printf '%s\n' "$example" >&4
  for _ in $(seq 200); do
    [ -s "$work/out" ] && break
    sleep 0.05
  done
  wait_until_blocked "$pid"
  kill -s HUP "$pid"
  sleep 0.3
  [ -d "/proc/$pid" ] || fail "SIGHUP, ignored from the start, stopped the session"
  kill -s TERM "$pid"
  wait "$pid"
  expect_status $? 143
  expect_empty "$work/err"
  expect_line_starts "$work/out" '{"command":"calculate","message":null,'
}

# A program that sends one command and waits for its reply before the next.
case_coprocess() {
  coproc session { "$calc" --session; }
  local reply
  for command in "$example" '"new"' '[1]' "$example"; do
    printf '%s\n' "$command" >&"${session[1]}"
    IFS= read -r -t 30 reply <&"${session[0]}" || fail "no reply to $command"
    case $command in
      '"new"') [[ $reply == '{"command":"new",'* ]] ;;
      '[1]') [[ $reply == '{"error":"line 3: '* ]] ;;
      *) [[ $reply == '{"command":"calculate",'* ]] ;;
    esac || fail "reply to $command: ${reply:0:80}"
  done
  eval "exec ${session[1]}>&-"
  # shellcheck disable=SC2154 # coproc session sets session_PID
  wait "$session_PID"
  expect_status $? 1
}

# Job control gives background jobs the signals a terminal would (a shell
# without it starts them with SIGINT ignored).
set -m
"case_$case_name"
echo "ok: $case_name"
