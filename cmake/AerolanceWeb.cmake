# The web build: Debian's Emscripten, with nothing downloaded (its ports fetch sources from the
# network, so none is used). What the desktop takes from Debian's libraries comes from the
# browser (WebGL, HTML5 events, fetch, IndexedDB) or from header-only libraries.

# Debian's own headers, each staged alone: the whole of /usr/include on the path would put the
# system's C library in front of Emscripten's.
function(aerolance_debian_headers target)
    set(root "${AEROLANCE_INCLUDE_ROOT}/debian/${target}")
    foreach(entry IN LISTS ARGN)
        if(NOT EXISTS "/usr/include/${entry}")
            message(FATAL_ERROR "/usr/include/${entry} is missing: run scripts/install-deps")
        endif()
        if(NOT EXISTS "${root}/${entry}")
            file(MAKE_DIRECTORY "${root}")
            file(CREATE_LINK "/usr/include/${entry}" "${root}/${entry}" SYMBOLIC)
        endif()
    endforeach()
    add_library(${target} INTERFACE)
    target_include_directories(${target} SYSTEM INTERFACE "${root}")
endfunction()

aerolance_debian_headers(aerolance_rapidjson rapidjson)
set(RAPIDJSON_INCLUDE_DIRS "${AEROLANCE_INCLUDE_ROOT}/debian/aerolance_rapidjson")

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
