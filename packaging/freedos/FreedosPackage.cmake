# The FreeDOS package: one zip laid out as FreeDOS packages are, with 8.3
# names only:
#   APPINFO\TAMARLIN.LSM     the package's record
#   BIN\*.COM                the four programs
#   DOC\TAMARLIN\            tamarlin.doc, a DOS-text README and the licence
# The DOS build (`cmake --build --preset dos`) writes dist/tamarlin.zip.
find_program(ZIP_EXECUTABLE zip REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(stage ${CMAKE_CURRENT_BINARY_DIR}/dospkg)
set(zip_file ${SUITE_DIST_DIR}/tamarlin.zip)
configure_file(${CMAKE_CURRENT_LIST_DIR}/TAMARLIN.LSM.in ${CMAKE_CURRENT_BINARY_DIR}/TAMARLIN.LSM
               @ONLY NEWLINE_STYLE CRLF)

set(copies "")
foreach(program IN LISTS SUITE_PROGRAMS)
  string(TOUPPER ${program} upper)
  list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy
       $<TARGET_FILE_DIR:${program}>/${program}.com ${stage}/BIN/${upper}.COM)
endforeach()

add_custom_command(
  OUTPUT ${zip_file}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage} ${zip_file}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}/APPINFO ${stage}/BIN
          ${stage}/DOC/TAMARLIN ${SUITE_DIST_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_BINARY_DIR}/TAMARLIN.LSM ${stage}/APPINFO/
  ${copies}
  COMMAND ${CMAKE_COMMAND} -E copy ${SUITE_DOCS_DIR}/tamarlin.doc ${stage}/DOC/TAMARLIN/TAMARLIN.DOC
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/docs/dos_text.py text
          ${stage}/DOC/TAMARLIN/README.TXT ${CMAKE_CURRENT_LIST_DIR}/README.TXT
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/docs/dos_text.py text
          ${stage}/DOC/TAMARLIN/LICENSE.TXT ${PROJECT_SOURCE_DIR}/LICENSE
  # -X and -D: no Unix extra fields and no directory entries, only the files.
  COMMAND ${CMAKE_COMMAND} -E chdir ${stage}
          ${ZIP_EXECUTABLE} -q -X -D -9 -r ${zip_file} APPINFO BIN DOC
  # suite_docs orders the build; the file itself makes a changed page repack.
  DEPENDS ${SUITE_PROGRAMS} suite_docs ${SUITE_DOCS_DIR}/tamarlin.doc
          ${CMAKE_CURRENT_BINARY_DIR}/TAMARLIN.LSM
          ${CMAKE_CURRENT_LIST_DIR}/README.TXT ${PROJECT_SOURCE_DIR}/docs/dos_text.py
          ${PROJECT_SOURCE_DIR}/LICENSE
  COMMENT "Writing the FreeDOS package dist/tamarlin.zip"
  VERBATIM)
# Part of every DOS build: the FreeDOS tests run the package, not loose files.
add_custom_target(dospkg ALL DEPENDS ${zip_file})
