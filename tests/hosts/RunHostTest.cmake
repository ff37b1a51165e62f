# Runs HostTest on the JVM and checks what reached the stand-in game, in order: each entry waits
# for a turn of the game's loop, the start writes the "main" line, and every call of a host
# method the host lacks writes "nothave".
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
if(ENTRIES_ONLY)
    return()
endif()

string(REGEX MATCHALL "[DI]/(main|stand-in): [^\n]*" lines "${err}")
set(expected "I/stand-in: loop" "D/main: start" "I/stand-in: sound 1" "I/stand-in: sound 0")
set(count 0)
while(count LESS NOTHAVE)
    list(APPEND expected "I/stand-in: nothave")
    math(EXPR count "${count} + 1")
endwhile()
list(APPEND expected "I/stand-in: loop" "I/stand-in: exit requested")
if(NOT lines STREQUAL expected)
    message(FATAL_ERROR "the game saw\n  ${lines}\nexpected\n  ${expected}")
endif()
