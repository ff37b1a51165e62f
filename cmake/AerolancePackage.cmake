# What `cmake --install` puts where beyond the program and its assets (hosts/desktop), and the
# two Debian packages CPack makes of it (`cpack` in a build folder of the `deb` preset): the game
# (component "game") and the time service (component "timeservice").
include(GNUInstallDirs)
set(AEROLANCE_PACKAGE_MAINTAINER "The Aerolance developers <aerolance@example.org>"
    CACHE STRING "Maintainer of the Debian packages, as \"Name <address>\"")
set(AEROLANCE_HOMEPAGE "https://aerolance.example.org/"
    CACHE STRING "The project's web page, ending in /; the AppStream screenshots are its docs/*.png")
# Never changes once published: software centres know the game by it.
set(AEROLANCE_APPSTREAM_ID org.example.aerolance)
set(packaging "${CMAKE_SOURCE_DIR}/packaging")
set(made "${CMAKE_BINARY_DIR}/packaging")

if(AEROLANCE_BUILD_ASSETS)
    install(FILES "${AEROLANCE_ICON}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps")
endif()
configure_file("${CMAKE_SOURCE_DIR}/hosts/desktop/aerolance.metainfo.xml.in"
    "${made}/${AEROLANCE_APPSTREAM_ID}.metainfo.xml" @ONLY)
install(FILES "${made}/${AEROLANCE_APPSTREAM_ID}.metainfo.xml"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

# The time service: the script as a command on the system's Python, its unit, and what its
# package does at install and removal.
file(READ "${CMAKE_SOURCE_DIR}/tools/timeservice/timeservice.py" script)
string(REGEX REPLACE "^#![^\n]*" "#!/usr/bin/python3" script "${script}")
file(WRITE "${made}/aerolance-timeservice" "${script}")
file(CHMOD "${made}/aerolance-timeservice" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/tools/timeservice/timeservice.py")
install(PROGRAMS "${made}/aerolance-timeservice" DESTINATION "${CMAKE_INSTALL_BINDIR}"
    COMPONENT timeservice)
install(FILES "${CMAKE_SOURCE_DIR}/tools/timeservice/aerolance-timeservice.service"
    DESTINATION lib/systemd/system COMPONENT timeservice)

# Each package's copyright and changelog, and the manual pages made from the --help texts.
configure_file("${packaging}/copyright" "${made}/copyright" @ONLY)
configure_file("${packaging}/changelog" "${made}/changelog" @ONLY)
find_program(AEROLANCE_HELP2MAN help2man)
if(NOT AEROLANCE_HELP2MAN AND AEROLANCE_PACKAGE_TESTS)
    message(FATAL_ERROR "The packages need help2man for their manual pages: scripts/install-deps")
endif()
set(gzip gzip -9n)
add_custom_command(OUTPUT "${made}/changelog.gz"
    COMMAND ${gzip} -c "${made}/changelog" > "${made}/changelog.gz"
    DEPENDS "${made}/changelog")
set(documents "${made}/changelog.gz")
# The web build has no desktop program.
if(AEROLANCE_HELP2MAN AND TARGET aerolance_desktop)
    # An ASan build's program runs here too, and its leak report is not the manual's business.
    set(run ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0)
    add_custom_command(OUTPUT "${made}/aerolance.6.gz"
        COMMAND ${run} ${AEROLANCE_HELP2MAN} --no-info --section 6
            --name "vertical plane shooter" --output "${made}/aerolance.6"
            $<TARGET_FILE:aerolance_desktop>
        COMMAND ${gzip} -f "${made}/aerolance.6"
        DEPENDS aerolance_desktop)
    add_custom_command(OUTPUT "${made}/aerolance-timeservice.8.gz"
        COMMAND ${AEROLANCE_HELP2MAN} --no-info --section 8 --no-discard-stderr
            --name "dates for the daily reward of Aerolance"
            --version-string "${PROJECT_VERSION}" --output "${made}/aerolance-timeservice.8"
            "${made}/aerolance-timeservice"
        COMMAND ${gzip} -f "${made}/aerolance-timeservice.8"
        DEPENDS "${made}/aerolance-timeservice")
    list(APPEND documents "${made}/aerolance.6.gz" "${made}/aerolance-timeservice.8.gz")
    install(FILES "${made}/aerolance.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
    install(FILES "${made}/aerolance-timeservice.8.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man8"
        COMPONENT timeservice)
endif()
add_custom_target(package_documents ALL DEPENDS ${documents})
foreach(component IN ITEMS game timeservice)
    set(package aerolance)
    if(component STREQUAL timeservice)
        set(package aerolance-timeservice)
    endif()
    install(FILES "${made}/copyright" "${made}/changelog.gz"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/${package}" COMPONENT ${component})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME aerolance)
set(CPACK_PACKAGE_VENDOR "Aerolance")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${AEROLANCE_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY aerolance)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game timeservice)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${AEROLANCE_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${AEROLANCE_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

set(CPACK_DEBIAN_GAME_PACKAGE_NAME aerolance)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
set(CPACK_DEBIAN_GAME_PACKAGE_SHLIBDEPS ON)
# Stripped, with the debug symbols in aerolance-dbgsym.
set(CPACK_DEBIAN_GAME_DEBUGINFO_PACKAGE ON)
set(CPACK_POST_BUILD_SCRIPTS "${packaging}/RepairDebugSymbols.cmake")
set(CPACK_COMPONENT_GAME_DESCRIPTION "vertical plane shooter
Fly a fighter up the screen through twelve stages of waves and bosses, with
bombs, a lightning salvo and pick-ups; spend the gold you win in the hangar
shop, and come back each day for the daily reward. Plays with the mouse, the
keyboard or a gamepad.")

set(CPACK_DEBIAN_TIMESERVICE_PACKAGE_NAME aerolance-timeservice)
set(CPACK_DEBIAN_TIMESERVICE_PACKAGE_SECTION net)
set(CPACK_DEBIAN_TIMESERVICE_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_TIMESERVICE_PACKAGE_DEPENDS "python3 (>= 3.9), adduser")
set(CPACK_DEBIAN_TIMESERVICE_PACKAGE_CONTROL_EXTRA
    "${packaging}/timeservice/postinst;${packaging}/timeservice/prerm;${packaging}/timeservice/postrm")
set(CPACK_DEBIAN_TIMESERVICE_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_COMPONENT_TIMESERVICE_DESCRIPTION "time service of Aerolance's daily reward
A small HTTP service that answers the date and time of its machine (or of a
time zone) as JSON, from which the game decides its daily reward rather than
from the device's clock. It runs as a systemd service under its own user,
listening on 127.0.0.1 port 8731 behind an https reverse proxy.")
include(CPack)
