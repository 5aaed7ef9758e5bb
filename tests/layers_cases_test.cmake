cmake_minimum_required(VERSION 3.25)
# Runs layers_test.cmake over small trees of its own: each forbidden arrow must
# fail it and be named in its message, and a tree of every allowed arrow must
# pass. Called with -DLAYERS_TEST=<layers_test.cmake> -DWORK_DIR=<scratch folder>.

# Each case: the file, the line it holds, and whether the layers test refuses it.
set(cases
  "gui/sheet/a.h|#include \"gui/main_window/main_window.h\"|refused"
  "gui/files/a.h|#include \"gui/main_window/main_window.h\"|refused"
  "gui/files/a.h|#include \"gui/sheet/sheet_window.h\"|refused"
  "gui/files/a.h|#include \"gui/widgets/colours.h\"|refused"
  "gui/files/a.h|#include \"gui/desktop/window_hints.h\"|refused"
  "gui/desktop/a.h|#include \"gui/main_window/main_window.h\"|refused"
  "gui/desktop/a.h|#include \"gui/sheet/sheet_window.h\"|refused"
  "gui/desktop/a.h|#include \"gui/widgets/colours.h\"|refused"
  "gui/desktop/a.h|#include \"gui/files/user_file.h\"|refused"
  "gui/widgets/a.h|#include \"gui/main_window/main_window.h\"|refused"
  "gui/widgets/a.h|#include \"gui/sheet/sheet_window.h\"|refused"
  "gui/widgets/a.h|#include \"gui/files/user_file.h\"|refused"
  "gui/widgets/a.h|#include \"gui/icons/korvane-16.xpm\"|refused"
  "gui/main_window/a.h|#include \"gui/main.h\"|refused"
  "tests/a.cpp|#include \"gui/main.h\"|refused"
  "gui/panels/a.h|#include \"design/design_record.h\"|refused"
  "window/a.h|#include \"gui/sheet/sheet_window.h\"|refused"
  "design/a.h|#include <QString>|refused"
  "gui/main_window/a.cpp|#include \"gui/sheet/sheet_painter.h\"|refused"
  "gui/main_window/a.cpp|#include \"window/sheet_choice.h\"|refused"
  "gui/main_window/a.cpp|#include \"window/sheet_text.h\"|refused"
  "gui/main.cpp|#include \"gui/sheet/sheet_output.h\"|refused"
  "gui/main_window/a.cpp|#include \"gui/sheet/sheet_window.h\"|allowed"
  "gui/main_window/a.cpp|#include \"gui/sheet/printer_chooser.h\"|allowed"
  "gui/sheet/a.cpp|#include \"gui/sheet/sheet_painter.h\"|allowed"
  "gui/sheet/a.cpp|#include \"window/sheet_text.h\"|allowed"
  "cli/a.cpp|#include \"window/sheet_text.h\"|allowed"
  "gui/main_window/a.cpp|#include \"gui/widgets/colours.h\"|allowed"
  "gui/main_window/a.cpp|#include \"gui/files/user_file.h\"|allowed"
  "gui/main_window/a.cpp|#include \"gui/desktop/window_hints.h\"|allowed"
  "gui/sheet/a.cpp|#include \"gui/widgets/colours.h\"|allowed"
  "gui/sheet/a.cpp|#include \"gui/files/user_file.h\"|allowed"
  "gui/sheet/a.cpp|#include \"gui/desktop/window_hints.h\"|allowed"
  "gui/widgets/a.cpp|#include \"gui/desktop/window_hints.h\"|allowed"
  "gui/desktop/a.cpp|#include \"gui/icons/korvane-16.xpm\"|allowed"
  "gui/files/a.cpp|#include \"window/results_panel.h\"|allowed"
  "gui/main.cpp|#include \"gui/main_window/main_window.h\"|allowed"
  "gui/main.cpp|#include \"gui/desktop/display_guard.h\"|allowed"
  "tests/gui/a.cpp|#include \"gui/sheet/sheet_window.h\"|allowed"
)

set(faults "")
set(number 0)
foreach(case IN LISTS cases)
  math(EXPR number "${number} + 1")
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 path)
  list(GET fields 1 line)
  list(GET fields 2 expected)
  set(tree ${WORK_DIR}/case${number})
  file(REMOVE_RECURSE ${tree})
  file(WRITE ${tree}/${path} "${line}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${LAYERS_TEST}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(expected STREQUAL "refused")
    string(FIND "${out}" "${tree}/${path}" named)
    if(status EQUAL 0 OR named EQUAL -1)
      string(APPEND faults "${path} with ${line} was not refused by name:\n${out}\n")
    endif()
  elseif(NOT status EQUAL 0)
    string(APPEND faults "${path} with ${line} was refused:\n${out}\n")
  endif()
endforeach()

if(faults)
  message(FATAL_ERROR "${faults}")
endif()
message(STATUS "${number} cases as expected")
