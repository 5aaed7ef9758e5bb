# Runs COMMAND (a list) with standard input from INPUT and standard output to
# OUTPUT; fails when the command fails.
execute_process(COMMAND ${COMMAND}
  INPUT_FILE ${INPUT}
  OUTPUT_FILE ${OUTPUT}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "${COMMAND} failed on ${INPUT}: ${status}")
endif()
