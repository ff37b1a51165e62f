# Settings and target kinds every part of the project shares.
#
# Nothing exports the repository root as an include path. Each engine module stages its public
# headers under build/include/<module>, so a target sees exactly the headers of the modules it
# links; the game, the hosts, the tests and the benchmarks name the folder of the tree they
# include from (aerolance_source_root). Including a module that is not linked, or a module's
# private/ header, fails to compile.

get_filename_component(AEROLANCE_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." REALPATH)
set(AEROLANCE_INCLUDE_ROOT "${CMAKE_BINARY_DIR}/include")

# C++17 and warnings as errors.
function(aerolance_target_defaults target)
    target_compile_features(${target} PUBLIC cxx_std_17)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Werror)
endfunction()

# A symbolic link, so that editing the file needs no new configure.
function(_aerolance_link source link)
    get_filename_component(folder "${link}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(CREATE_LINK "${source}" "${link}" SYMBOLIC)
endfunction()

# aerolance_engine_module(<target> <sources and headers…>): one engine module, a static library
# of files in the folder that declares it. Its headers are its public face, included as
# "engine/<folder>/<Header>.h" by its own sources and by whatever links it; headers under
# private/ are its insides, included as "engine/<folder>/private/<Header>.h" by its own sources
# only. Declare what it builds on with target_link_libraries: PUBLIC where its headers include
# the other module's, PRIVATE where only its sources do.
function(aerolance_engine_module target)
    add_library(${target} STATIC ${ARGN})
    aerolance_target_defaults(${target})
    set_property(GLOBAL APPEND PROPERTY AEROLANCE_ENGINE_MODULES ${target})
    file(RELATIVE_PATH folder "${AEROLANCE_ROOT}" "${CMAKE_CURRENT_SOURCE_DIR}")
    set(public "${AEROLANCE_INCLUDE_ROOT}/${target}")
    set(private "${AEROLANCE_INCLUDE_ROOT}/${target}-private")
    file(REMOVE_RECURSE "${public}" "${private}")
    file(MAKE_DIRECTORY "${public}" "${private}")
    foreach(file IN LISTS ARGN)
        if(file MATCHES "^private/.*\\.h$")
            _aerolance_link("${CMAKE_CURRENT_SOURCE_DIR}/${file}" "${private}/${folder}/${file}")
        elseif(file MATCHES "\\.h$")
            _aerolance_link("${CMAKE_CURRENT_SOURCE_DIR}/${file}" "${public}/${folder}/${file}")
        endif()
    endforeach()
    target_include_directories(${target} PUBLIC "$<BUILD_INTERFACE:${public}>" PRIVATE "${private}")
endfunction()

# aerolance_module_internals(<target> <module>): lets a test include the module's private/
# headers. Say why on the line above.
function(aerolance_module_internals target module)
    target_include_directories(${target} PRIVATE "${AEROLANCE_INCLUDE_ROOT}/${module}-private")
endfunction()

# aerolance_source_root(<target> <PUBLIC|PRIVATE> <folder>): the target includes the files of the
# repository's <folder> as "<folder>/…" (PUBLIC: and so does whatever links it).
function(aerolance_source_root target scope folder)
    set(root "${AEROLANCE_INCLUDE_ROOT}/roots/${folder}")
    if(NOT EXISTS "${root}/${folder}")
        _aerolance_link("${AEROLANCE_ROOT}/${folder}" "${root}/${folder}")
    endif()
    target_include_directories(${target} ${scope} "${root}")
endfunction()

# aerolance_library(<target> <sources…>): a static library of the game, a host or a test fixture,
# including from the top folder of the tree it sits in (Classes/, hosts/, tests/).
function(aerolance_library target)
    add_library(${target} STATIC ${ARGN})
    aerolance_target_defaults(${target})
    file(RELATIVE_PATH folder "${AEROLANCE_ROOT}" "${CMAKE_CURRENT_SOURCE_DIR}")
    string(REGEX REPLACE "/.*" "" top "${folder}")
    aerolance_source_root(${target} PUBLIC "${top}")
endfunction()

# aerolance_check_layers(<prefix> <targets…>): the targets are layers, bottom first, and each
# links only the <prefix>* targets before it; configure fails otherwise. A missing target (one a
# platform does not build) is passed over.
function(aerolance_check_layers prefix)
    set(below "")
    foreach(layer IN LISTS ARGN)
        if(NOT TARGET ${layer})
            continue()
        endif()
        get_target_property(links ${layer} LINK_LIBRARIES)
        foreach(link IN LISTS links)
            if(link MATCHES "^${prefix}" AND NOT link IN_LIST below)
                message(FATAL_ERROR "${layer} links ${link}, which is not below it in the layers")
            endif()
        endforeach()
        list(APPEND below ${layer})
    endforeach()
endfunction()

# aerolance_floor(<folder> <what it may include>…): the files of <folder> (below the current
# source folder, whose name their includes begin with) include only their own folder's headers
# and what is listed: a folder (its own headers, not those of its subfolders) or one header.
# Configure fails otherwise, and runs again when one of the folder's files changes.
function(aerolance_floor folder)
    get_filename_component(top "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
    set(allowed ${folder} ${ARGN})
    list(JOIN allowed ", " allowed_text)
    file(GLOB files "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp"
                    "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${files})
    foreach(file IN LISTS files)
        file(STRINGS "${file}" includes REGEX "^#include \"${top}/")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^#include \"${top}/([^\"]+)\".*" "\\1" header "${line}")
            get_filename_component(header_folder "${header}" DIRECTORY)
            if(NOT header IN_LIST allowed AND NOT header_folder IN_LIST allowed)
                file(RELATIVE_PATH shown "${AEROLANCE_ROOT}" "${file}")
                message(FATAL_ERROR "${shown}: ${line}: ${folder} includes only ${allowed_text}")
            endif()
        endforeach()
    endforeach()
    set_property(DIRECTORY APPEND PROPERTY AEROLANCE_FLOORS ${folder})
endfunction()

# aerolance_check_every_floor(<folder>…): every folder below the current source folder that
# holds a source or a header has its aerolance_floor rule, but the ones named; configure fails
# otherwise.
function(aerolance_check_every_floor)
    get_property(ruled DIRECTORY PROPERTY AEROLANCE_FLOORS)
    file(GLOB_RECURSE files RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "*.cpp" "*.h")
    foreach(file IN LISTS files)
        get_filename_component(folder "${file}" DIRECTORY)
        if(NOT folder IN_LIST ruled AND NOT folder IN_LIST ARGN)
            file(RELATIVE_PATH shown "${AEROLANCE_ROOT}" "${CMAKE_CURRENT_SOURCE_DIR}/${folder}")
            message(FATAL_ERROR "${shown} has no aerolance_floor rule of what it may include")
        endif()
    endforeach()
endfunction()

# aerolance_node_program(<target>): a web program that runs under node, with the machine's folders
# (the built assets among them) at their own paths and its environment (tests/web/node-env.js).
function(aerolance_node_program target)
    set(environment "${AEROLANCE_ROOT}/tests/web/node-env.js")
    target_link_options(${target} PRIVATE -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1
        -sEXIT_RUNTIME=1 -lnodefs.js "SHELL:--pre-js ${environment}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${environment}")
endfunction()

# aerolance_web_js_library(<target> <file>): on the web, whatever links the target is linked with
# the JavaScript library <file> of the target's folder, and relinked when it changes.
function(aerolance_web_js_library target file)
    set(library "${CMAKE_CURRENT_SOURCE_DIR}/${file}")
    target_link_options(${target} INTERFACE "SHELL:--js-library ${library}")
    set_property(TARGET ${target} APPEND PROPERTY INTERFACE_LINK_DEPENDS "${library}")
endfunction()
