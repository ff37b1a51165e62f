# What `cmake --install` puts where, beyond the program and its assets (hosts/desktop), and the
# Debian package CPack makes of it: `cpack -G DEB` in a build folder.
include(GNUInstallDirs)
if(AEROLANCE_BUILD_ASSETS)
    install(FILES "${AEROLANCE_ICON}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps")
endif()

set(CPACK_PACKAGE_NAME aerolance)
set(CPACK_PACKAGE_VENDOR "Aerolance")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Vertical plane shooter")
set(CPACK_PACKAGE_CONTACT "Aerolance <aerolance@localhost>")
set(CPACK_PACKAGE_INSTALL_DIRECTORY aerolance)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Fly a fighter up the screen through twelve stages of waves and bosses, with skills,\n pick-ups, a hangar shop and a daily reward. Mouse, keyboard or gamepad.")
include(CPack)
