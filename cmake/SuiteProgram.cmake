# suite_program(<name> SOURCES <main sources> LIBS <logic libraries>)
#
# Builds one deliverable for the host being configured: a Unix executable
# linked with the Unix platform, or (SUITE_DOS) a DOS .COM file linked with the
# DOS platform. The logic libraries are the same sources on every host.
function(suite_program name)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  if(SUITE_DOS)
    dos_program(${name} SOURCES ${P_SOURCES} LIBS ${P_LIBS})
  else()
    # The host's entry point goes with each program, not into the host
    # library, so that tests can link the host library with their own main.
    add_executable(${name} ${P_SOURCES} ${PROJECT_SOURCE_DIR}/platform/unix/main_unix.cpp)
    target_link_libraries(${name} PRIVATE ${P_LIBS} platform_unix)
  endif()
endfunction()
