# Runs COMMAND (a list) with standard input from INPUT and standard output to
# OUTPUT, which is written whole or not at all; creates OUTPUT's folder. When
# SOURCE_DATE_EPOCH is given, the command finds it in its environment.
list(GET COMMAND 0 program)
get_filename_component(program ${program} NAME)
if(DEFINED SOURCE_DATE_EPOCH)
  set(ENV{SOURCE_DATE_EPOCH} ${SOURCE_DATE_EPOCH})
endif()
if(NOT EXISTS ${INPUT} OR IS_DIRECTORY ${INPUT})
  message(FATAL_ERROR "${program}: the input ${INPUT} is not a file")
endif()
get_filename_component(folder ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${folder})
set(partial ${OUTPUT}.part)
execute_process(COMMAND ${COMMAND}
  INPUT_FILE ${INPUT}
  OUTPUT_FILE ${partial}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${partial})
  if(status MATCHES "^[0-9]+$")
    message(FATAL_ERROR "${program} exited with status ${status} on ${INPUT}")
  endif()
  message(FATAL_ERROR "cannot run ${program} on ${INPUT} into ${partial}: ${status}")
endif()
file(RENAME ${partial} ${OUTPUT})
