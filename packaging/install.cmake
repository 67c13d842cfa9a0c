include(GNUInstallDirs)

set(VELMAR_APP_ID "org.example.velmar")
set(VELMAR_DOC_DIR "${CMAKE_INSTALL_DATADIR}/doc/velmar")

install(TARGETS velmar RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${VELMAR_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icon.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps
        RENAME ${VELMAR_APP_ID}.png)
# The type of the table files, so that a file manager opens them with the program.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${VELMAR_APP_ID}.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

# The manual page and the changelog go in compressed, as Debian keeps them;
# gzip -n leaves out the time stamp so that the same sources give the same files.
set(VELMAR_COMPRESSED "${CMAKE_BINARY_DIR}/packaging")
file(MAKE_DIRECTORY ${VELMAR_COMPRESSED})
foreach(source velmar.1 changelog)
  execute_process(COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/packaging/${source}
                  OUTPUT_FILE ${VELMAR_COMPRESSED}/${source}.gz COMMAND_ERROR_IS_FATAL ANY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${PROJECT_SOURCE_DIR}/packaging/${source})
endforeach()
install(FILES ${VELMAR_COMPRESSED}/velmar.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${VELMAR_COMPRESSED}/changelog.gz ${PROJECT_SOURCE_DIR}/packaging/copyright
        DESTINATION ${VELMAR_DOC_DIR})

file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog VELMAR_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT VELMAR_CHANGELOG_TOP MATCHES "^velmar \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog does not begin with version ${PROJECT_VERSION}")
endif()

# What the package needs besides the libraries the program links, which
# dpkg-shlibdeps works out from the binary. Add further needs here, one a line.
set(VELMAR_PACKAGE_DEPENDS
    qt6-qpa-plugins       # the platform plugin that draws on X11 and Wayland
    fonts-liberation      # the fonts whose sizes the windows are laid out for
    qt6-translations-l10n # Qt's own texts (context menus, dialog buttons) in Russian
)

set(CPACK_PACKAGE_NAME "velmar")
set(CPACK_PACKAGE_VENDOR "Проект «Вельмар»")
set(CPACK_PACKAGE_CONTACT "velmar@example.org")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Проект «Вельмар» <velmar@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "standings table of a football league")
set(CPACK_PACKAGE_DESCRIPTION
    "Вельмар keeps the standings table of a football league of 2 to 20 teams:\n"
    "the teams are named, results are entered one match at a time and the\n"
    "table is sorted by points with a tie-break priority or by any column.\n"
    "A statistics window names the leaders of every column and works out\n"
    "which places a team can still reach. Tables are saved to and opened\n"
    "from the program's own .tab files and exported as text tables.\n"
    "The program's texts are Russian.")
string(CONCAT CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_PACKAGE_SECTION "misc")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
list(JOIN VELMAR_PACKAGE_DEPENDS ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/packaging/cpack-checks.cmake")
include(CPack)
