# Settings every target of the project shares: C++17 and warnings as errors.
function(aerolance_target_defaults target)
    target_compile_features(${target} PUBLIC cxx_std_17)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Werror)
endfunction()

# A static library of the engine or the game, with the repository root as its include root.
function(aerolance_library target)
    add_library(${target} STATIC ${ARGN})
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
    aerolance_target_defaults(${target})
endfunction()
