# The Windows programs as one ZIP, kestro-read-VERSION-windows-x64.zip: kestro-read.exe,
# kestro-dump.exe and kestro-export.exe with the license and a short README.txt, in one folder;
# made by `cpack` in the build folder (`make windows` at the top). Nothing to install: unzip, run.
configure_file(${PROJECT_SOURCE_DIR}/cmake/README-windows.txt.in README.txt @ONLY
               NEWLINE_STYLE CRLF)
install(FILES ${PROJECT_BINARY_DIR}/README.txt ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_BINDIR})

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME kestro-read)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME kestro-read-${PROJECT_VERSION}-windows-x64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
