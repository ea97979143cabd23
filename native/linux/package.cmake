# `make package`: one Debian package for each product the tree builds, of
# what `cmake --install --component <key>` lays out under /usr, the program
# stripped, its runtime dependencies read off the binary by dpkg-shlibdeps,
# its version the project's. `cpack -D CPACK_COMPONENTS_ALL=<key>` makes one.
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${ORVANE_PRODUCTS})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Orvane)
set(CPACK_PACKAGE_CONTACT "Orvane <suporte@orvane.com.br>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
foreach(product IN LISTS ORVANE_PRODUCTS)
  orvane_use_product(${product})
  string(TOUPPER ${product} component)
  set(CPACK_DEBIAN_${component}_PACKAGE_NAME ${PRODUCT_PROGRAM})
  # The first line is the summary.
  string(JOIN "" CPACK_DEBIAN_${component}_DESCRIPTION
    "Operator screen of ${PRODUCT_NAME} servers in a window of its own\n"
    "${PRODUCT_NAME} shows the web screen of an ${PRODUCT_NAME} ${PRODUCT_KIND_EN} server\n"
    "outside the browser, with a native menu and the list of the servers opened\n"
    "before. The last server opens again at the next start.")
endforeach()
include(CPack)
