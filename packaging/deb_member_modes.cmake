# Run by cpack once it has made its packages (CPACK_POST_BUILD_SCRIPTS).
# CPack gives each member of a .deb archive (debian-binary, control.tar.gz,
# data.tar.gz) the permissions of the file it wrote the member from, which
# follow the umask; dpkg-deb writes 100644. Every member header gets that
# mode, so that the umask does not change the package's bytes.
set(mode "100644  ")
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  file(SIZE ${package} size)
  # After the 8-byte magic, each member is a 60-byte header (the mode at 40,
  # the size at 48, 10 digits) and its data, padded to an even length.
  set(header_at 8)
  while(header_at LESS size)
    file(READ ${package} header OFFSET ${header_at} LIMIT 60)
    string(SUBSTRING "${header}" 58 2 header_end)
    if(NOT header_end STREQUAL "`\n")
      message(FATAL_ERROR "${package}: no archive member header at byte ${header_at}")
    endif()
    string(SUBSTRING "${header}" 48 10 member_size)
    string(STRIP "${member_size}" member_size)
    math(EXPR mode_at "${header_at} + 40")
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E echo_append "${mode}"
      COMMAND dd of=${package} bs=1 seek=${mode_at} conv=notrunc status=none
      COMMAND_ERROR_IS_FATAL ANY)
    math(EXPR header_at "${header_at} + 60 + ${member_size} + ${member_size} % 2")
  endwhile()
endforeach()
