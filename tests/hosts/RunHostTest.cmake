# Runs HostTest on the JVM and checks what the library wrote: the start entry's line under
# "main", each entry reaching the game, and "nothave" once per missing host method call.
# Arguments: JAVA, CLASSES, LIBRARY, NOTHAVE (expected count), PRELOAD (sanitizer runtimes), and
# ENTRIES_ONLY for the game's own library, which has no stand-in to report what reached it.
set(environment)
set(mode)
if(ENTRIES_ONLY)
    set(mode entries-only)
endif()
if(PRELOAD)
    # The JVM is not built with the sanitizers: their runtimes load first, and leave the
    # JVM's own signals and allocations alone.
    set(environment "LD_PRELOAD=${PRELOAD}"
        "ASAN_OPTIONS=detect_leaks=0:handle_segv=0:handle_sigbus=0:handle_sigfpe=0:allow_user_segv_handler=1")
endif()
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ${environment}
            "${JAVA}" -cp "${CLASSES}" HostTest "${LIBRARY}" ${mode}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
message("${out}${err}")
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the JVM run failed: ${result}")
endif()

function(expect_count pattern expected)
    string(REGEX MATCHALL "${pattern}" found "${err}")
    list(LENGTH found count)
    if(NOT count EQUAL expected)
        message(FATAL_ERROR "expected ${expected} of '${pattern}' on stderr, found ${count}")
    endif()
endfunction()
expect_count("D/main: [^\n]*\n" 1)
if(ENTRIES_ONLY)
    return()
endif()
expect_count("I/stand-in: start\n" 1)
expect_count("I/stand-in: sound 1\n" 1)
expect_count("I/stand-in: sound 0\n" 1)
expect_count("I/stand-in: exit requested\n" 1)
expect_count("nothave\n" ${NOTHAVE})
