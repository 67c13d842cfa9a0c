set(VELMAR_APP_ID "org.example.velmar")
set(VELMAR_DOC_DIR "${CMAKE_INSTALL_DATADIR}/doc/velmar")

install(TARGETS velmar RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Printing, loaded by the program on the first print.
install(TARGETS velmar-print LIBRARY DESTINATION ${VELMAR_PRINT_MODULE_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${VELMAR_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The icon at each size resources/draw_pictures.py draws, and scalable.
foreach(size 64 128 256)
  set(picture icon-${size}.png)
  if(size EQUAL 64)
    set(picture icon.png)
  endif()
  install(FILES ${PROJECT_SOURCE_DIR}/resources/${picture}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${VELMAR_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${VELMAR_APP_ID}.svg)
# The type of the table files, so that a file manager opens them with the program.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${VELMAR_APP_ID}.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

# The release: its version is the project's, its date the changelog's top entry's.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog VELMAR_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT VELMAR_CHANGELOG_TOP MATCHES "^velmar \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog does not begin with version ${PROJECT_VERSION}")
endif()
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog VELMAR_CHANGELOG_DATE ENCODING UTF-8
     REGEX "^ -- .*  [A-Z][a-z][a-z], [0-9]+ [A-Z][a-z][a-z] [0-9]+ " LIMIT_COUNT 1)
string(REGEX MATCH ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) " _ "${VELMAR_CHANGELOG_DATE}")
set(VELMAR_MONTHS Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND VELMAR_MONTHS "${CMAKE_MATCH_2}" VELMAR_MONTH)
if(VELMAR_MONTH LESS 0)
  message(FATAL_ERROR "packaging/changelog's first entry has no date")
endif()
math(EXPR VELMAR_MONTH "${VELMAR_MONTH} + 1")
math(EXPR VELMAR_DAY "${CMAKE_MATCH_1}")
foreach(part MONTH DAY)
  if(VELMAR_${part} LESS 10)
    set(VELMAR_${part} "0${VELMAR_${part}}")
  endif()
endforeach()
set(VELMAR_RELEASE_DATE "${CMAKE_MATCH_3}-${VELMAR_MONTH}-${VELMAR_DAY}")

# What software centres read, and the manual pages, with that release.
set(VELMAR_CONFIGURED "${CMAKE_BINARY_DIR}/packaging")
configure_file(${PROJECT_SOURCE_DIR}/packaging/${VELMAR_APP_ID}.metainfo.xml.in
               ${VELMAR_CONFIGURED}/${VELMAR_APP_ID}.metainfo.xml @ONLY)
install(FILES ${VELMAR_CONFIGURED}/${VELMAR_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
configure_file(${PROJECT_SOURCE_DIR}/packaging/velmar.1.in ${VELMAR_CONFIGURED}/velmar.1 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/velmar.ru.1.in ${VELMAR_CONFIGURED}/velmar.ru.1 @ONLY)

# The manual pages and the changelog go in compressed, as Debian keeps them;
# gzip -n leaves out the time stamp so that the same sources give the same files.
foreach(source ${VELMAR_CONFIGURED}/velmar.1 ${VELMAR_CONFIGURED}/velmar.ru.1
        ${PROJECT_SOURCE_DIR}/packaging/changelog)
  get_filename_component(name ${source} NAME)
  execute_process(COMMAND gzip -9 -n -c ${source}
                  OUTPUT_FILE ${VELMAR_CONFIGURED}/${name}.gz COMMAND_ERROR_IS_FATAL ANY)
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/packaging/changelog)
install(FILES ${VELMAR_CONFIGURED}/velmar.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${VELMAR_CONFIGURED}/velmar.ru.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1
        RENAME velmar.1.gz)
install(FILES ${VELMAR_CONFIGURED}/changelog.gz ${PROJECT_SOURCE_DIR}/packaging/copyright
        DESTINATION ${VELMAR_DOC_DIR})

# What the package needs besides the libraries the program links, which
# dpkg-shlibdeps works out from the binary. Add further needs here, one a line.
# (The platform plugin that draws on X11 comes with libqt6gui6.)
set(VELMAR_PACKAGE_DEPENDS
    fonts-liberation      # the fonts whose sizes the windows are laid out for
    qt6-translations-l10n # Qt's own texts (context menus, dialog buttons) in Russian
)
# What apt installs with it unless told not to.
set(VELMAR_PACKAGE_RECOMMENDS
    qt6-wayland # the platform plugin that draws on Wayland, without XWayland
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
list(JOIN VELMAR_PACKAGE_RECOMMENDS ", " CPACK_DEBIAN_PACKAGE_RECOMMENDS)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/packaging/cpack-checks.cmake")
include(CPack)
