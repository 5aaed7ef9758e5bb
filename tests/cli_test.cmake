# Runs korvane-calc as a user would and checks its output and exit status.
# Called with -DCALC=<korvane-calc> -DSOURCE_DIR=<project> -DVERSION=<x.y.z>.

function(run_calc expected_status expected_stdout expected_stderr)
  execute_process(COMMAND ${CALC} ${ARGN}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL expected_status)
    message(FATAL_ERROR "korvane-calc ${ARGN}: status ${status}, expected ${expected_status}\n${err}")
  endif()
  if(NOT "${out}" STREQUAL "${expected_stdout}")
    message(FATAL_ERROR "korvane-calc ${ARGN}: standard output\n${out}\nexpected\n${expected_stdout}")
  endif()
  if(NOT "${err}" STREQUAL "${expected_stderr}")
    message(FATAL_ERROR "korvane-calc ${ARGN}: standard error\n[${err}]\nexpected\n[${expected_stderr}]")
  endif()
endfunction()

file(READ ${SOURCE_DIR}/tests/data/worked_example.txt worked_example)
set(usage "usage: korvane-calc U1 U2 I2 F | korvane-calc --session | korvane-calc --help\n")

run_calc(0 "${worked_example}" "" 230 12 2 50)
run_calc(0 "${worked_example}" "" " 230 V" "12V" "2 A" "50Hz")
# Blank texts read as 0, like empty boxes (CMake drops empty arguments).
run_calc(1 "" "Error:         Please Enter Information Currectly                          \n"
         " " " " " " " ")
run_calc(1 "" "Power Error: The Power Is Very Low,Minimum Power Is 5 [va]\n" 230 -12 2 50)
run_calc(1 "" "Error: Please Enter Positive Values\n" -230 12 2 50)
run_calc(1 "" "Error: The Values Are Too Large To Calculate\n" 1E308 12 2 50)
run_calc(2 "" "${usage}")
run_calc(2 "" "${usage}" 230 12 2)
run_calc(2 "" "${usage}" 230 12 2 50 60)
run_calc(2 "" "${usage}" --session extra)
run_calc(0 "korvane-calc ${VERSION}\n" "" --version)
# --help and --version win wherever they stand, until -- ends the options.
run_calc(0 "korvane-calc ${VERSION}\n" "" --version extra)
run_calc(0 "korvane-calc ${VERSION}\n" "" 230 12 --version 2 50)
run_calc(0 "korvane-calc ${VERSION}\n" "" --session --version)
run_calc(0 "${worked_example}" "" -- 230 12 2 50)
run_calc(1 "" "Error: Please Enter Input Voltage currectly\n" -- --help 12 2 50)
run_calc(1 "" "Error: Please Enter Input Voltage currectly\n" -- --version 12 2 50)
run_calc(2 "" "${usage}" -- --session)
run_calc(2 "" "${usage}" --session --session)

foreach(arguments "--help" "--help;2;3;4" "230;12;2;--help" "--session;--help")
  execute_process(COMMAND ${CALC} ${arguments} RESULT_VARIABLE status OUTPUT_VARIABLE out)
  if(NOT status EQUAL 0 OR NOT out MATCHES "^usage: korvane-calc")
    message(FATAL_ERROR "korvane-calc ${arguments}: status ${status}\n${out}")
  endif()
endforeach()

# The session form over a file of commands, one answer a line.
set(commands "${CMAKE_CURRENT_BINARY_DIR}/cli_test_session.txt")
file(WRITE ${commands} "[\"230\",\"12\",\"2\",\"50\"]\n\n\"new\"\n[1]\n")
execute_process(COMMAND ${CALC} --session INPUT_FILE ${commands}
                RESULT_VARIABLE status OUTPUT_VARIABLE out)
string(REGEX MATCHALL "[^\n]+\n" answers "${out}")
list(LENGTH answers count)
if(NOT status EQUAL 1 OR NOT count EQUAL 3)
  message(FATAL_ERROR "korvane-calc --session: status ${status}, ${count} answers\n${out}")
endif()
list(GET answers 0 first)
if(NOT first MATCHES "\"Label27\":\"EI Core : EI 54\"")
  message(FATAL_ERROR "korvane-calc --session: first answer\n${first}")
endif()
list(GET answers 2 last)
if(NOT last MATCHES "^{\"error\":\"line 4: ")
  message(FATAL_ERROR "korvane-calc --session: last answer\n${last}")
endif()
