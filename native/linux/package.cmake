# `make package`: a Debian package of what `cmake --install` lays out under
# /usr, the program stripped, its runtime dependencies read off the binary by
# dpkg-shlibdeps, its version the project's.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Orvane)
set(CPACK_PACKAGE_CONTACT "Orvane <suporte@orvane.com.br>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Operator screen of Orvane Playout servers in a window of its own")
set(CPACK_PACKAGE_DESCRIPTION
    "Orvane Playout shows the web screen of an Orvane Playout broadcast server\n"
    "outside the browser, with a native menu and the list of the servers opened\n"
    "before. The last server opens again at the next start.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
