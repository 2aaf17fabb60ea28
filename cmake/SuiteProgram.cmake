# Optimised Unix programs are linked statically when the static C library and
# curses are installed: they then start without the dynamic loader's work and
# keep only the library code they use resident. The sanitizers need dynamic
# linking, and debug builds gain nothing from it. A distribution's package
# wants them dynamic (SUITE_STATIC_LINK=OFF, preset "deb").
option(SUITE_STATIC_LINK "Link optimised Unix programs statically where possible" ON)
set(SUITE_STATIC_PROGRAMS OFF)
if(SUITE_STATIC_LINK AND NOT SUITE_DOS AND NOT SUITE_SANITIZE
   AND CMAKE_BUILD_TYPE STREQUAL "Release")
  find_library(SUITE_STATIC_LIBC NAMES libc.a)
  find_library(SUITE_STATIC_NCURSESW NAMES libncursesw.a)
  find_library(SUITE_STATIC_TINFO NAMES libtinfo.a)
  if(SUITE_STATIC_LIBC AND SUITE_STATIC_NCURSESW AND SUITE_STATIC_TINFO)
    set(SUITE_STATIC_PROGRAMS ON)
  endif()
endif()

# suite_program(<name> SOURCES <main sources> LIBS <logic libraries>)
#
# Builds one deliverable for the host being configured: a Unix executable
# linked with the Unix platform, a DOS .COM file linked with the DOS platform
# (SUITE_DOS), or a Windows console program (SUITE_WINDOWS). The logic libraries are the same sources on every host.
function(suite_program name)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  if(SUITE_DOS)
    dos_program(${name} SOURCES ${P_SOURCES} LIBS ${P_LIBS})
  elseif(SUITE_WINDOWS)
    add_executable(${name} ${P_SOURCES} ${PROJECT_SOURCE_DIR}/platform/windows/main_windows.cpp)
    target_link_libraries(${name} PRIVATE ${P_LIBS} platform_windows)
  else()
    # The host's entry point goes with each program, not into the host
    # library, so that tests can link the host library with their own main.
    add_executable(${name} ${P_SOURCES} ${PROJECT_SOURCE_DIR}/platform/unix/main_unix.cpp)
    target_link_libraries(${name} PRIVATE ${P_LIBS} platform_unix)
    if(SUITE_STATIC_PROGRAMS)
      target_link_options(${name} PRIVATE -static)
    endif()
  endif()
endfunction()
