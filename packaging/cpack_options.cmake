# Read by cpack for every package it makes.

# Every file and archive member carries one time, so that two packages of one
# commit are the same bytes.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} ${CPACK_KORVANE_SOURCE_DATE_EPOCH})
endif()

# The source package of a git checkout holds the files git tracks, as they are
# in the tree, and nothing else: build folders of any name, editor files and
# notes stay out. The tracked files are copied to a folder of their own, which
# is then packed whole.
function(korvane_pack_tracked_files_only)
  find_program(git git)
  if(NOT git)
    return()
  endif()
  execute_process(COMMAND ${git} -c core.quotePath=false ls-files --cached
    WORKING_DIRECTORY ${CPACK_KORVANE_SOURCE_DIR}
    OUTPUT_VARIABLE tracked OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status ERROR_QUIET)
  if(NOT status EQUAL 0)
    return()
  endif()
  set(stage ${CPACK_KORVANE_BINARY_DIR}/_CPack_Packages/tracked-source)
  file(REMOVE_RECURSE ${stage})
  string(REPLACE "\n" ";" tracked "${tracked}")
  foreach(path IN LISTS tracked)
    if(path MATCHES "^\"")
      message(FATAL_ERROR "cannot pack the tracked file ${path}: rename it")
    endif()
    set(file ${CPACK_KORVANE_SOURCE_DIR}/${path})
    if(EXISTS ${file} OR IS_SYMLINK ${file})
      get_filename_component(folder ${stage}/${path} DIRECTORY)
      file(COPY ${file} DESTINATION ${folder})
    endif()
  endforeach()
  set(CPACK_INSTALLED_DIRECTORIES "${stage};/" PARENT_SCOPE)
  set(CPACK_IGNORE_FILES "/\\.git/" PARENT_SCOPE)
endfunction()

if(CPACK_INSTALLED_DIRECTORIES)
  korvane_pack_tracked_files_only()
endif()
