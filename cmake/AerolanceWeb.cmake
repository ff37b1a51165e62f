# The web build: Debian's Emscripten, with nothing downloaded (its ports fetch sources from the
# network, so none is used). What the desktop takes from Debian's libraries comes from the
# browser (WebGL, HTML5 events, fetch, IndexedDB) or from header-only libraries.

# Debian's RapidJSON, its folder staged alone: the whole of /usr/include on the path would put the
# system's C library in front of Emscripten's.
if(NOT EXISTS "/usr/include/rapidjson")
    message(FATAL_ERROR "/usr/include/rapidjson is missing: run scripts/install-deps")
endif()
set(RAPIDJSON_INCLUDE_DIRS "${AEROLANCE_INCLUDE_ROOT}/debian/rapidjson")
if(NOT EXISTS "${RAPIDJSON_INCLUDE_DIRS}/rapidjson")
    file(MAKE_DIRECTORY "${RAPIDJSON_INCLUDE_DIRS}")
    file(CREATE_LINK "/usr/include/rapidjson" "${RAPIDJSON_INCLUDE_DIRS}/rapidjson" SYMBOLIC)
endif()

# Tests run under node, which takes the browser's fetch for its own unless told not to.
set(CMAKE_CROSSCOMPILING_EMULATOR "${NODE_JS_EXECUTABLE};--no-experimental-fetch"
    CACHE STRING "How test programs run" FORCE)

# GoogleTest from the sources Debian ships with libgtest-dev, built for WebAssembly.
if(AEROLANCE_BUILD_TESTS)
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
endif()
