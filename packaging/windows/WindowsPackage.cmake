# The Windows package: one zip of the four console programs with the
# documentation, for a person to unpack into a folder on the PATH:
#   tamarlin.exe blanker.exe prefixer.exe skorvi.exe
#   tamarlin.doc             the documentation file the picker's help names
#   README.TXT               what the zip holds and how to install it
#   LICENSE.TXT              the licence
# Every Windows build (`cmake --build --preset windows`, `make winzip`)
# writes dist/tamarlin-windows.zip, so its tests check the zip they built.
find_program(ZIP_EXECUTABLE zip REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(stage ${CMAKE_CURRENT_BINARY_DIR}/winzip)
set(zip_file ${SUITE_DIST_DIR}/tamarlin-windows.zip)

set(copies "")
set(names "")
foreach(program IN LISTS SUITE_PROGRAMS)
  list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${program}> ${stage}/)
  list(APPEND names $<TARGET_FILE_NAME:${program}>)
endforeach()

add_custom_command(
  OUTPUT ${zip_file}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage} ${zip_file}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${stage} ${SUITE_DIST_DIR}
  ${copies}
  COMMAND ${CMAKE_COMMAND} -E copy ${SUITE_DOCS_DIR}/tamarlin.doc ${stage}/
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/docs/dos_text.py text
          ${stage}/README.TXT ${CMAKE_CURRENT_LIST_DIR}/README.TXT
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/docs/dos_text.py text
          ${stage}/LICENSE.TXT ${PROJECT_SOURCE_DIR}/LICENSE
  # -X and -D: no Unix extra fields and no directory entries, only the files.
  COMMAND ${CMAKE_COMMAND} -E chdir ${stage}
          ${ZIP_EXECUTABLE} -q -X -D -9 ${zip_file} ${names} tamarlin.doc README.TXT LICENSE.TXT
  # suite_docs orders the build; the file itself makes a changed page repack.
  DEPENDS ${SUITE_PROGRAMS} suite_docs ${SUITE_DOCS_DIR}/tamarlin.doc
          ${CMAKE_CURRENT_LIST_DIR}/README.TXT
          ${PROJECT_SOURCE_DIR}/docs/dos_text.py ${PROJECT_SOURCE_DIR}/LICENSE
  COMMENT "Writing the Windows package dist/tamarlin-windows.zip"
  VERBATIM)
add_custom_target(winzip ALL DEPENDS ${zip_file})
