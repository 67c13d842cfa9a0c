include(GNUInstallDirs)

install(TARGETS velmar RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/org.example.velmar.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icon.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps
        RENAME org.example.velmar.png)

set(CPACK_PACKAGE_NAME "velmar")
set(CPACK_PACKAGE_VENDOR "Проект «Вельмар»")
set(CPACK_PACKAGE_CONTACT "velmar@example.org")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Standings table of a football league")
set(CPACK_DEBIAN_PACKAGE_SECTION "misc")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window system plugin that draws on X11 and Wayland comes in its own package.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
include(CPack)
