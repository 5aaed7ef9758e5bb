# korvane without a display: one clear line on standard error, a non-zero
# status, no abort. Once with nothing named, once with a display nobody serves.
set(expected "korvane: cannot open a display; set DISPLAY or QT_QPA_PLATFORM")
foreach(display "" ":987")
  if(display STREQUAL "")
    set(name_display --unset=DISPLAY)
  else()
    set(name_display DISPLAY=${display})
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM ${name_display}
            ${KORVANE}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
  string(STRIP "${err}" err)
  if(NOT status EQUAL 1 OR NOT err STREQUAL expected OR NOT out STREQUAL "")
    message(FATAL_ERROR "DISPLAY='${display}': status '${status}', stderr '${err}', stdout '${out}'")
  endif()
endforeach()
