# korvane as a user starts it, from a shell with no display unless a case
# names one: its own options answered without a display, wrong options
# refused, and every failure of Qt's start-up ended with one line and
# status 1, never an abort. Called with -DKORVANE=<korvane> -DVERSION=<x.y.z>
# -DSCRATCH=<folder> -DSCREENS=<folder of offscreen screen files>.
set(no_display "korvane: cannot open a display; set DISPLAY or QT_QPA_PLATFORM\n")
set(no_framebuffer linuxfb:fb=${SCRATCH}/no-such-framebuffer)
file(MAKE_DIRECTORY ${SCRATCH}/runtime)
file(CHMOD ${SCRATCH}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

# expect(NAME [ENV VAR=VALUE...] [ARGS ARG...] STATUS S [STDOUT REGEX] [STDERR TEXT] [SHELL]
#        [DIRECTORY FOLDER])
# STATUS "running" means the program was still running, its window open,
# after a few seconds. STDOUT and STDERR default to nothing at all. With
# SHELL, ARGS is one line of sh run with $KORVANE set. DIRECTORY is the
# working folder, else SCRATCH.
function(expect name)
  cmake_parse_arguments(PARSE_ARGV 1 case "SHELL" "STATUS;STDOUT;STDERR;DIRECTORY" "ENV;ARGS")
  if(NOT case_DIRECTORY)
    set(case_DIRECTORY ${SCRATCH})
  endif()
  if(case_SHELL)
    set(command sh -c "${case_ARGS}")
  else()
    set(command ${KORVANE} ${case_ARGS})
  endif()
  set(seconds 30)
  if(case_STATUS STREQUAL "running")
    set(seconds 4)
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
            --unset=XDG_SESSION_TYPE XDG_RUNTIME_DIR=${SCRATCH}/runtime KORVANE=${KORVANE} ${case_ENV}
            ${command}
    WORKING_DIRECTORY ${case_DIRECTORY}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT ${seconds})
  if(status MATCHES "timeout")
    set(status running)
  endif()
  set(problems "")
  if(NOT status STREQUAL case_STATUS)
    string(APPEND problems " status ${status}, expected ${case_STATUS};")
  endif()
  if(DEFINED case_STDOUT)
    if(NOT out MATCHES "${case_STDOUT}")
      string(APPEND problems " standard output does not match '${case_STDOUT}';")
    endif()
  elseif(NOT out STREQUAL "")
    string(APPEND problems " something on standard output;")
  endif()
  if(case_STATUS STREQUAL "running")
    if(err MATCHES "korvane:")
      string(APPEND problems " a failure line on standard error;")
    endif()
  elseif(NOT err STREQUAL "${case_STDERR}")
    string(APPEND problems " standard error is not '${case_STDERR}';")
  endif()
  if(problems)
    message(SEND_ERROR "${name}:${problems}\n  stdout: [${out}]\n  stderr: [${err}]")
  endif()
endfunction()

# The program's own options, answered without a display.
expect("--version" ARGS --version STATUS 0 STDOUT "^korvane ${VERSION}\n$")
expect("-v" ARGS -v STATUS 0 STDOUT "^korvane ${VERSION}\n$")
foreach(option --help -h -help)
  expect("${option}" ARGS ${option} STATUS 0
         STDOUT "^Usage: korvane \\[options\\] \\[FILE\\]\n.*--version.*--platform <name>.*FILE +A design saved")
endforeach()
expect("--help ahead of Qt's options" ARGS -platform offscreen --help STATUS 0 STDOUT "^Usage: korvane")
expect("--version to a full disk" SHELL ARGS [[exec "$KORVANE" --version >/dev/full]]
       STATUS 1 STDERR "korvane: cannot write the output: No space left on device\n")
expect("--help to a closed output" SHELL ARGS [[exec "$KORVANE" --help >&-]]
       STATUS 1 STDERR "korvane: cannot write the output: Bad file descriptor\n")

# Wrong command lines: one line, status 2, whatever the display.
expect("unknown option" ARGS --frequency=50 STATUS 2
       STDERR "korvane: Unknown option 'frequency'. Try 'korvane --help'.\n")
expect("unknown options" ENV DISPLAY=:987 ARGS -x --bogus STATUS 2
       STDERR "korvane: Unknown options: x, bogus. Try 'korvane --help'.\n")
expect("two designs" ARGS design.txt other.txt STATUS 2
       STDERR "korvane: Unexpected argument 'other.txt'. Try 'korvane --help'.\n")
# A design named opens once there is a window; without a display there is none.
expect("a design without a display" ARGS design.txt STATUS 1 STDERR "${no_display}")
expect("a design named like an option" ARGS -- -design.txt STATUS 1 STDERR "${no_display}")
expect("-platform without its value" ARGS -platform STATUS 2
       STDERR "korvane: Missing value after '-platform'. Try 'korvane --help'.\n")

# Start-up failures: one line, status 1.
expect("no display" STATUS 1 STDERR "${no_display}")
expect("empty DISPLAY" ENV DISPLAY= STATUS 1 STDERR "${no_display}")
# The display that could not be opened is named.
set(no_display_987 "korvane: cannot open the display \":987\"; set DISPLAY or QT_QPA_PLATFORM\n")
expect("a display nobody serves" ENV DISPLAY=:987 STATUS 1 STDERR "${no_display_987}")
expect("-display nobody serves" ARGS -display :987 STATUS 1 STDERR "${no_display_987}")
expect("-display over DISPLAY" ENV DISPLAY=:986 ARGS -display :987 STATUS 1 STDERR "${no_display_987}")
expect("a platform that does not exist" ENV QT_QPA_PLATFORM=bogus STATUS 1
       STDERR "korvane: cannot start the Qt platform \"bogus\"\n")
expect("-platform that does not exist" ENV DISPLAY=:987 ARGS -platform bogus STATUS 1
       STDERR "korvane: cannot start the Qt platform \"bogus\"\n")
expect("a framebuffer that does not exist" ENV QT_QPA_PLATFORM=${no_framebuffer} STATUS 1
       STDERR "korvane: the Qt platform \"linuxfb\" has no screen\n")
expect("-platform with a framebuffer that does not exist" ARGS -platform ${no_framebuffer} STATUS 1
       STDERR "korvane: the Qt platform \"linuxfb\" has no screen\n")

# No output connected: Qt's placeholder screen has no size, and a window
# fitted to it would be unusably small.
expect("a screen of no size" ENV QT_QPA_PLATFORM=offscreen:configfile=${SCREENS}/0x0.json STATUS 1
       STDERR "korvane: the Qt platform \"offscreen\" has no screen\n")

# A scale no window can be used at ends with one line that names it: zero,
# below zero, not a number, infinite, one that leaves less than 320x240
# window pixels on the screen, or one that makes the window's pixels
# smaller than half the screen's. The screen is 1280x1024.
set(screen_1280 QT_QPA_PLATFORM=offscreen:configfile=${SCREENS}/1280x1024.json)
foreach(scale 0 -0 nan -1 inf -inf 1e9 5 0.1 1e-9)
  expect("QT_SCALE_FACTOR=${scale}" ENV ${screen_1280} QT_SCALE_FACTOR=${scale} STATUS 1
         STDERR "korvane: QT_SCALE_FACTOR=\"${scale}\" gives no usable window\n")
endforeach()
expect("QT_SCREEN_SCALE_FACTORS=100" ENV ${screen_1280} QT_SCREEN_SCALE_FACTORS=100 STATUS 1
       STDERR "korvane: QT_SCREEN_SCALE_FACTORS=\"100\" gives no usable window\n")
# Scales it can be used at, and one Qt reads as no number and so ignores.
foreach(scale 0.5 2 4 abc)
  expect("QT_SCALE_FACTOR=${scale}" ENV ${screen_1280} QT_SCALE_FACTOR=${scale} STATUS running)
endforeach()

# Qt's -platform is honoured in every form Qt's own options take, also over
# QT_QPA_PLATFORM.
foreach(form "-platform;offscreen" "--platform;offscreen" "-platform=offscreen")
  expect("${form}" ARGS ${form} STATUS running)
endforeach()
expect("-platform over QT_QPA_PLATFORM" ENV QT_QPA_PLATFORM=bogus ARGS -platform offscreen STATUS running)
expect("other Qt options" ENV QT_QPA_PLATFORM=offscreen ARGS -reverse -style Fusion -qwindowtitle T
       STATUS running)

# Without an absolute XDG_RUNTIME_DIR, Qt would make a runtime folder of its
# own as it starts: in the temporary folder, and for a relative one in the
# working folder. What is named for it instead is gone once the window is up.
foreach(runtime unset relative)
  set(tmp ${SCRATCH}/runtime-${runtime}/tmp)
  set(work ${SCRATCH}/runtime-${runtime}/work)
  file(REMOVE_RECURSE ${SCRATCH}/runtime-${runtime})
  file(MAKE_DIRECTORY ${tmp} ${work})
  set(variable XDG_RUNTIME_DIR=runtime)
  if(runtime STREQUAL "unset")
    set(variable --unset=XDG_RUNTIME_DIR)
  endif()
  expect("XDG_RUNTIME_DIR ${runtime}" ENV ${screen_1280} ${variable} TMPDIR=${tmp} DIRECTORY ${work}
         STATUS running)
  file(GLOB left LIST_DIRECTORIES true ${tmp}/* ${tmp}/.* ${work}/* ${work}/.*)
  if(left)
    message(SEND_ERROR "XDG_RUNTIME_DIR ${runtime}: left behind: ${left}")
  endif()
endforeach()

# With fewer descriptors than the window and its dialogs need, a dialog's
# thread cannot start and GLib ends the program, the design with it: the
# soft limit is raised, and where even the hard one is too low, start-up
# ends with one line. The program's own options need none of that.
expect("16 descriptors at most" SHELL ENV ${screen_1280} ARGS [[ulimit -n 16 && exec "$KORVANE"]]
       STATUS 1 STDERR "korvane: only 16 files may be open at once (ulimit -n); the window needs 64\n")
expect("--version with 16 descriptors at most" SHELL ARGS [[ulimit -n 16 && exec "$KORVANE" -v]]
       STATUS 0 STDOUT "^korvane ${VERSION}\n$")
# The running window's own limit, from /proc, once it is no longer the
# shell's 16: 1024, or the hard limit where that is lower.
expect("a soft limit of 16 descriptors" SHELL ENV ${screen_1280} ARGS [[
  ulimit -S -n 16 || exit 1
  "$KORVANE" 2>/dev/null & pid=$!
  limit=16 tries=0
  while [ "$limit" = 16 ] && [ "$tries" -lt 200 ]; do
    sleep 0.1
    tries=$((tries + 1))
    limit=$(awk '/^Max open files/ { print $4 }' "/proc/$pid/limits")
  done
  kill "$pid"
  wait "$pid" 2>/dev/null
  hard=$(ulimit -H -n)
  if [ "$hard" = unlimited ] || [ "$hard" -gt 1024 ]; then hard=1024; fi
  if [ "$limit" = "$hard" ]; then echo raised; else echo "not raised: $limit, not $hard"; fi]]
       STATUS 0 STDOUT "^raised\n$")
