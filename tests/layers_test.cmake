cmake_minimum_required(VERSION 3.25)
# The folders are layers: each includes only from itself and the layers it
# builds on, design <- window <- {gui, cli}, and only gui/ includes Qt. The
# tests build on every layer and on their own support, never on bench/.
# Called with -DSOURCE_DIR=<project>.

set(allowed_design design)
set(allowed_window design window)
set(allowed_cli design window cli)
set(allowed_gui design window gui)
set(allowed_tests design window cli gui tests)

set(failures "")
foreach(layer design window cli gui tests)
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
      if(line MATCHES "#[ \t]*include[ \t]*\"([a-z_]+)/")
        set(folder ${CMAKE_MATCH_1})
        if(NOT folder IN_LIST allowed_${layer})
          string(APPEND failures "${source}: ${line}\n")
        endif()
      elseif(NOT layer MATCHES "^(gui|tests)$" AND line MATCHES "#[ \t]*include[ \t]*<(Q|xcb/)")
        string(APPEND failures "${source}: ${line}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "includes that cross the layers:\n${failures}")
endif()
