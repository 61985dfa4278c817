# The help collection: help/*.html pages compiled by qhelpgenerator into
# kelvane.qch and kelvane.qhc beside the program, installed together into
# share/kelvane/help/. The collection names its .qch by a path relative to
# itself, so both are made in one folder and stay together.
find_program(QHELPGENERATOR qhelpgenerator
  HINTS /usr/lib/qt6/libexec /usr/lib/qt6/bin ${QT6_INSTALL_PREFIX}/libexec)
file(GLOB help_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/help/*)
if(QHELPGENERATOR AND EXISTS ${CMAKE_SOURCE_DIR}/help/kelvane.qhcp)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/kelvane.qhc ${CMAKE_BINARY_DIR}/kelvane.qch
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/help-src
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/help ${CMAKE_BINARY_DIR}/help-src
    COMMAND ${QHELPGENERATOR} ${CMAKE_BINARY_DIR}/help-src/kelvane.qhcp -o ${CMAKE_BINARY_DIR}/help-src/kelvane.qhc
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/help-src/kelvane.qhc ${CMAKE_BINARY_DIR}/help-src/kelvane.qch
            ${CMAKE_BINARY_DIR}
    DEPENDS ${help_sources}
    COMMENT "Building the help collection")
  add_custom_target(kelvane_help ALL DEPENDS ${CMAKE_BINARY_DIR}/kelvane.qhc)
  install(FILES ${CMAKE_BINARY_DIR}/kelvane.qhc ${CMAKE_BINARY_DIR}/kelvane.qch DESTINATION share/kelvane/help)
endif()
