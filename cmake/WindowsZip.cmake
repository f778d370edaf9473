# The Windows programs as one ZIP, kestro-read-VERSION-windows-x64.zip: kestro-read.exe,
# kestro-dump.exe, kestro-export.exe and kestro-play.exe, the sound's kestro-sound.dll that the
# window loads on its first Play (sound/CMakeLists.txt installs it), the license and a short README.txt,
# the General MIDI sound set that playback loads from beside the programs, and in licenses/ the
# licences of what is built into them or shipped with them; in one folder, made by `cpack` in the
# build folder (`make windows` at the top). Nothing to install: unzip, run.
configure_file(${PROJECT_SOURCE_DIR}/cmake/README-windows.txt.in README.txt @ONLY
               NEWLINE_STYLE CRLF)
install(FILES ${PROJECT_BINARY_DIR}/README.txt ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_BINDIR})

# Debian's timgm6mb-soundfont: a file of its own, loaded at run time, under its own licence.
set(KESTRO_SOUND_SET /usr/share/sounds/sf2/TimGM6mb.sf2 CACHE FILEPATH
    "The General MIDI sound set the Windows ZIP carries")
set(KESTRO_SOUND_SET_COPYRIGHT /usr/share/doc/timgm6mb-soundfont/copyright CACHE FILEPATH
    "Debian's copyright file of that sound set")
install(FILES ${KESTRO_SOUND_SET} DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME TimGM6mb.sf2)
install(FILES ${KESTRO_SOUND_SET_COPYRIGHT} DESTINATION licenses RENAME TimGM6mb-copyright.txt)
install(FILES /usr/share/common-licenses/GPL-2 DESTINATION licenses RENAME TimGM6mb-GPL-2.txt)
# Built into kestro-play.exe and kestro-sound.dll: FluidSynth (LGPL; its source is third_party/fluidsynth of the
# project), gcem's tables (Apache) and winpthreads.
set(vendored ${PROJECT_SOURCE_DIR}/third_party)
install(FILES ${vendored}/fluidsynth/LICENSE DESTINATION licenses RENAME FluidSynth-LGPL-2.1.txt)
install(FILES ${vendored}/gcem/LICENSE DESTINATION licenses RENAME gcem-Apache-2.0.txt)
install(FILES ${vendored}/gcem/NOTICE.txt DESTINATION licenses RENAME gcem-NOTICE.txt)
install(FILES ${vendored}/winpthreads/NOTICE.txt DESTINATION licenses
        RENAME winpthreads-NOTICE.txt)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME kestro-read)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME kestro-read-${PROJECT_VERSION}-windows-x64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
