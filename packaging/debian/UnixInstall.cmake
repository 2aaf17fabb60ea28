# Install rules of the Unix build and the Debian package made from them.

# The documentation directory carries the package's name, not the project's.
set(CMAKE_INSTALL_DOCDIR share/doc/tamarlin CACHE PATH "Documentation directory")
include(GNUInstallDirs)

install(TARGETS ${SUITE_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
foreach(page IN LISTS SUITE_MAN_PAGES)
  install(FILES ${SUITE_DOCS_DIR}/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# Debian wants the changelog compressed to the maximum, without a time stamp.
set(changelog_gz ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(
  OUTPUT ${changelog_gz}
  COMMAND ${GZIP_EXECUTABLE} -9n -c ${CMAKE_CURRENT_LIST_DIR}/changelog > ${changelog_gz}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/changelog
  VERBATIM)
add_custom_target(suite_changelog ALL DEPENDS ${changelog_gz})

install(FILES ${PROJECT_SOURCE_DIR}/README.md ${SUITE_DOCS_DIR}/tamarlin.doc
              ${CMAKE_CURRENT_LIST_DIR}/copyright ${changelog_gz}
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tamarlin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_OUTPUT_FILE_PREFIX ${SUITE_DIST_DIR})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Directories as Debian wants them, whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER
    "tamarlin maintainers <maintainers@users.noreply.c-seed-404a8bd6.example>")
# dpkg-shlibdeps finds the libraries the programs link (libc, ncursesw, tinfo).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The summary, then the long description; CPack indents its lines.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "file picker, screen blanker and batch helpers in the DOS tradition
Four small command-line programs used from batch files and shell scripts:
tamarlin lists the files matching a mask in a framed text menu and writes
command lines built from the chosen name to standard output; blanker keeps
the screen dark until a key is pressed; prefixer turns a text file into
batch-file lines; skorvi deletes one file from every subdirectory of a font
tree. The same programs run as DOS .COM files.")
include(CPack)
