# The hardening that Debian's dpkg-buildflags gives its packages: stack
# protector, stack clash protection, control-flow protection where the
# processor has it, checked string and memory functions where the build is
# optimised, full RELRO and immediate binding, position-independent programs.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

# The flags go to korvane::build_options, which every target links.
target_compile_options(korvane_build_options INTERFACE
  -fstack-protector-strong -Wformat -Werror=format-security -Wdate-time)
foreach(flag -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "KORVANE_HAS${flag}" known)
  check_cxx_compiler_flag(${flag} ${known})
  if(${known})
    target_compile_options(korvane_build_options INTERFACE ${flag})
  endif()
endforeach()
# _FORTIFY_SOURCE needs optimisation; a compiler may already define another level.
target_compile_options(korvane_build_options INTERFACE
  "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
target_link_options(korvane_build_options INTERFACE LINKER:-z,relro LINKER:-z,now)

check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
