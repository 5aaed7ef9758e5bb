# The hardening that Debian's dpkg-buildflags gives its packages: stack
# protector, stack clash protection, control-flow protection where the
# processor has it, checked string and memory functions where the build is
# optimised, full RELRO and immediate binding, position-independent programs.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security -Wdate-time)
foreach(flag -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "KORVANE_HAS${flag}" known)
  check_cxx_compiler_flag(${flag} ${known})
  if(${known})
    add_compile_options(${flag})
  endif()
endforeach()
# _FORTIFY_SOURCE needs optimisation; a compiler may already define another level.
add_compile_options("$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
add_link_options(LINKER:-z,relro LINKER:-z,now)

check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
