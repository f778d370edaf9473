# The Debian package of the programs and what the desktop needs of them, built by `cpack` (or
# `make package` at the top): dependencies found by dpkg-shlibdeps, binaries stripped.
set(KESTRO_PACKAGE_MAINTAINER "kestro-read authors <kestro-read@example.org>"
    CACHE STRING "Maintainer field of the Debian package")

# The copyright and the changelog, where a Debian system looks for them.
configure_file(${PROJECT_SOURCE_DIR}/cmake/changelog.in changelog @ONLY)
add_custom_command(OUTPUT changelog.gz
    COMMAND ${GZIP} -9n -c ${PROJECT_BINARY_DIR}/changelog > changelog.gz
    DEPENDS ${PROJECT_BINARY_DIR}/changelog)
add_custom_target(kestro_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/changelog.gz)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/copyright ${PROJECT_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestro-read)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${KESTRO_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewer for synthesizer sequencer data files")
# The summary is the first line; CPack puts this text after it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "kestro-read opens a sequencer data file of a hardware synthesizer and shows
its song header and the events of any of its eight tracks, one line per
event, draws a track as a piano roll and plays the song through FluidSynth.
kestro-dump prints the same texts on a terminal, as plain text or JSON;
kestro-export writes the song as a Standard MIDI File; kestro-play plays it
or renders it to a WAV file.")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Playback needs a General MIDI sound set at /usr/share/sounds/sf2/default-GM.sf2.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, timgm6mb-soundfont | fluid-soundfont-gm")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
