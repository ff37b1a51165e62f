# Installs the build into a fresh folder and checks the tree: the program, the built assets, the
# desktop entry and its icon; the installed program prints its version and, started from another
# folder with no asset setting, finds its assets beside itself.
# Arguments: BUILD (the build folder), PREFIX (a scratch folder).
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${errors}")
endif()

foreach(path
        bin/aerolance
        share/aerolance/assets/loading.png
        share/aerolance/assets/gameui.xml
        share/aerolance/assets/fonts/arial.ttf
        share/applications/aerolance.desktop
        share/icons/hicolor/256x256/apps/aerolance.png)
    if(NOT EXISTS "${PREFIX}/${path}")
        message(FATAL_ERROR "the install has no ${path}")
    endif()
endforeach()
file(READ "${PREFIX}/share/applications/aerolance.desktop" entry)
foreach(line "Exec=aerolance" "Icon=aerolance" "Type=Application")
    string(FIND "${entry}" "${line}\n" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the desktop entry lacks ${line}")
    endif()
endforeach()

set(run_env "${CMAKE_COMMAND}" -E env --unset=AEROLANCE_ASSETS ASAN_OPTIONS=detect_leaks=0)
execute_process(COMMAND ${run_env} "${PREFIX}/bin/aerolance" --version
    OUTPUT_VARIABLE version RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT version MATCHES "^aerolance [0-9]+\\.[0-9]+")
    message(FATAL_ERROR "--version said \"${version}\" (${result})")
endif()

# From the root folder, where no assets are: the start menu's first frame is drawn from the
# installed ones, and nothing is reported missing.
execute_process(COMMAND ${run_env} "${PREFIX}/bin/aerolance" --headless --frames 3
        --capture-at 3 --capture-dir "${PREFIX}/frames" --data "${PREFIX}/data"
        --time-service http://127.0.0.1:9/
    WORKING_DIRECTORY /
    RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR errors MATCHES "no asset folder|missing|cannot")
    message(FATAL_ERROR "the installed program did not run on its assets (${result}):\n${errors}")
endif()
file(SIZE "${PREFIX}/frames/frame-000003.png" size)
if(size LESS 20000)
    message(FATAL_ERROR "the installed program drew an empty start menu (${size} bytes)")
endif()
file(REMOVE_RECURSE "${PREFIX}")
