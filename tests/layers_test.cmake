cmake_minimum_required(VERSION 3.25)
# The folders are layers: each includes only from itself and the layers it
# builds on, design <- window <- {gui, cli}, and only gui/ includes Qt. The
# tests build on every layer and on their own support, never on bench/.
# Inside gui/ the folders are rooms in the same way; the files in gui/ itself
# are the programs, which stand on every room and which nothing includes.
# Called with -DSOURCE_DIR=<project>.

set(allowed_design design)
set(allowed_window design window)
set(allowed_cli design window cli)
set(allowed_gui design window gui)
set(allowed_tests design window cli gui tests)

set(gui_rooms desktop files widgets sheet main_window)
set(allowed_gui_desktop desktop icons)
set(allowed_gui_files files)
set(allowed_gui_widgets widgets desktop)
set(allowed_gui_sheet sheet widgets files desktop)
set(allowed_gui_main_window main_window sheet widgets files desktop)
set(allowed_gui_programs ${gui_rooms})

# The winding sheet lives in gui/sheet/: the rooms above it open its window
# (and choose printers for it) and nothing else of it, and only the sheet
# room, among the rooms of gui/, makes sheets from the sheet's logic in
# window/.
set(face_of_gui_sheet sheet_window.h printer_chooser.h)

set(failures "")

# gui_room(SOURCE VARIABLE): the room of a file of gui/, or "programs" for the
# files in gui/ itself.
function(gui_room source variable)
  file(RELATIVE_PATH path ${SOURCE_DIR}/gui ${source})
  if(path MATCHES "^([a-z_]+)/")
    set(${variable} ${CMAKE_MATCH_1} PARENT_SCOPE)
  else()
    set(${variable} programs PARENT_SCOPE)
  endif()
endfunction()

foreach(layer design window cli gui tests)
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
  foreach(source IN LISTS sources)
    set(room "")
    if(layer STREQUAL "gui")
      gui_room(${source} room)
      if(NOT DEFINED allowed_gui_${room})
        string(APPEND failures "${source}: gui/${room}/ is no room of gui/\n")
      endif()
    endif()
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
      if(line MATCHES "#[ \t]*include[ \t]*\"gui/[^/]+\"")
        string(APPEND failures "${source}: ${line} (nothing includes the programs in gui/)\n")
      elseif(line MATCHES "#[ \t]*include[ \t]*\"([a-z_]+)/")
        if(NOT CMAKE_MATCH_1 IN_LIST allowed_${layer})
          string(APPEND failures "${source}: ${line}\n")
        elseif(DEFINED allowed_gui_${room} AND line MATCHES "#[ \t]*include[ \t]*\"gui/([a-z_]+)/"
               AND NOT CMAKE_MATCH_1 IN_LIST allowed_gui_${room})
          string(APPEND failures "${source}: ${line}\n")
        elseif(DEFINED allowed_gui_${room} AND NOT room STREQUAL "sheet"
               AND line MATCHES "#[ \t]*include[ \t]*\"gui/sheet/([^\"]+)\""
               AND NOT CMAKE_MATCH_1 IN_LIST face_of_gui_sheet)
          string(APPEND failures "${source}: ${line} (only the sheet window is for other rooms)\n")
        elseif(DEFINED allowed_gui_${room} AND NOT room STREQUAL "sheet"
               AND line MATCHES "#[ \t]*include[ \t]*\"window/sheet_")
          string(APPEND failures "${source}: ${line} (the sheet room makes the sheets)\n")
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
