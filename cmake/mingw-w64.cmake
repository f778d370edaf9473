# Cross-building the Windows programs on Debian with mingw-w64: 64-bit, the POSIX-threads flavour of
# the compiler (std::thread and GoogleTest need it), everything linked statically so that the
# programs start on a bare Windows. The tests run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_prefix x86_64-w64-mingw32)
set(CMAKE_C_COMPILER /usr/bin/${mingw_prefix}-gcc-posix)
set(CMAKE_CXX_COMPILER /usr/bin/${mingw_prefix}-g++-posix)
set(CMAKE_RC_COMPILER /usr/bin/${mingw_prefix}-windres)

# Libraries and headers of Windows only; programs of the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# -O2 rather than -O3 for an optimised build: GCC 12 warns of array bounds it misreads in the
# standard library's inlined vector code at -O3, and warnings are errors in CI.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Flags of an optimised build")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Flags of an optimised build")

# No DLL of the compiler's runtime (libstdc++, libgcc, winpthread) beside the programs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Test programs, and whatever the build runs of its own, run under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
