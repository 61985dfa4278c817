# `make package`: a Debian package of what cmake/Install.cmake installs, under
# /usr. Its dependencies are worked out from the linked libraries
# (dpkg-shlibdeps), plus the Qt plugins the program loads at run time: the
# window system's (xcb) and the SQLite driver the help reads its collection with.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelvane)
set(CPACK_PACKAGE_VENDOR "Kelvane Software")
set(CPACK_PACKAGE_CONTACT "Kelvane Software <${KELVANE_SUPPORT_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# The long description, in lines of Debian's width.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Kelvane keeps customer companies with their contacts, suppliers, a parts"
  "catalogue with stock levels, service visits with the parts used on them,"
  "quotations, invoices and purchase orders. It prints documents through print"
  "templates, runs reports stored as SQL files and exports them as text or"
  "HTML, imports suppliers' price lists, backs the database up and restores"
  "it, and asks its users to log in."
  "."
  "It comes with an empty database, example templates and reports, and a menu"
  "entry that starts it in the user's own Kelvane folder.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION office)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6sql6-sqlite, hicolor-icon-theme")
# The example templates print in Arial, which fontconfig maps to Liberation Sans.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation")
include(CPack)
