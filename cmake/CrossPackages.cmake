# What the Windows build takes from the build machine: nlohmann-json, which is headers alone, and
# GoogleTest, built from the sources Debian ships (/usr/src/googletest) with the cross compiler.

# The headers are reached through a folder that holds them alone: the machine's /usr/include would
# put its own C library's headers before those of Windows.
find_path(KESTRO_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
          NO_DEFAULT_PATH REQUIRED)
set(json_root ${PROJECT_BINARY_DIR}/cross-include)
file(MAKE_DIRECTORY ${json_root})
file(CREATE_LINK ${KESTRO_JSON_INCLUDE}/nlohmann ${json_root}/nlohmann SYMBOLIC)
add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE ${json_root})
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)

if(KESTRO_BUILD_TESTS)
    set(KESTRO_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources")
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    # It names its targets GTest::gtest, GTest::gmock and GTest::gtest_main itself.
    add_subdirectory(${KESTRO_GTEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()
