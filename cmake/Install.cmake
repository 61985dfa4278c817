# What `cmake --install` and the package put where, under the prefix:
#   bin/                        kelvane, kelvane-tool
#   share/kelvane/help/         the help collection (cmake/Help.cmake)
#   share/kelvane/database/     an empty database, made by kelvane-tool at build time
#   share/kelvane/examples/     settings, print templates, reports, sample price lists
#   share/applications/, share/icons/hicolor/, share/metainfo/, share/man/man1/
# The program finds its shared files from its own place, as ../share/kelvane
# (src/platform/SharedFiles.h), so these folders are fixed, not GNUInstallDirs'.
# In the build folder they lie beside the program: kelvane.qhc, empty-database/
# and examples/ (a link to the sources' examples).

install(TARGETS kelvane kelvane-tool RUNTIME DESTINATION bin)

file(CREATE_LINK ${CMAKE_SOURCE_DIR}/examples ${CMAKE_BINARY_DIR}/examples SYMBOLIC)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/ DESTINATION share/kelvane/examples)

# The empty database that a first start installs, made afresh whenever the tool
# changes (so it always has the tables the program expects).
set(empty_database ${CMAKE_BINARY_DIR}/empty-database)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/empty-database.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${empty_database}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:kelvane-tool> create-database ${empty_database}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/empty-database.stamp
  DEPENDS kelvane-tool
  COMMENT "Making the empty database")
add_custom_target(kelvane_empty_database ALL DEPENDS ${CMAKE_BINARY_DIR}/empty-database.stamp)
install(DIRECTORY ${empty_database}/ DESTINATION share/kelvane/database)

# The menu entry, the icon (the PNG sizes are rendered from the SVG with
# `rsvg-convert -w N -h N kelvane.svg -o kelvane-N.png`), the AppStream file.
set(packaging ${CMAKE_SOURCE_DIR}/packaging)
configure_file(${packaging}/${KELVANE_APP_ID}.desktop.in ${CMAKE_BINARY_DIR}/packaging/${KELVANE_APP_ID}.desktop @ONLY)
configure_file(${packaging}/${KELVANE_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${KELVANE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${KELVANE_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${KELVANE_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${packaging}/icons/kelvane.svg
        DESTINATION share/icons/hicolor/scalable/apps RENAME ${KELVANE_APP_ID}.svg)
foreach(size 48 128 256)
  install(FILES ${packaging}/icons/kelvane-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${KELVANE_APP_ID}.png)
endforeach()

# The manual pages, compressed as Debian keeps them.
set(man_pages)
foreach(page kelvane kelvane-tool)
  configure_file(${packaging}/${page}.1.in ${CMAKE_BINARY_DIR}/packaging/${page}.1 @ONLY)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/packaging/${page}.1.gz
    COMMAND gzip -9 -n -c ${CMAKE_BINARY_DIR}/packaging/${page}.1 > ${CMAKE_BINARY_DIR}/packaging/${page}.1.gz
    DEPENDS ${CMAKE_BINARY_DIR}/packaging/${page}.1
    COMMENT "Compressing the manual page ${page}.1")
  list(APPEND man_pages ${CMAKE_BINARY_DIR}/packaging/${page}.1.gz)
endforeach()
add_custom_target(kelvane_man_pages ALL DEPENDS ${man_pages})
install(FILES ${man_pages} DESTINATION share/man/man1)
