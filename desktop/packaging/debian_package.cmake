# The Debian package: `cpack -G DEB` in the build tree makes
# tovrel-terminal_<version>_<arch>.deb of what `cmake --install` installs under
# /usr, and adds the two files Debian asks of every package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${TOVREL_PROGRAM})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${TOVREL_PRODUCT_NAME} web application in a desktop window")
set(CPACK_PACKAGE_DESCRIPTION
    "Opens one window that shows the ${TOVREL_PRODUCT_NAME} web application, with a
menu bar and the keys a terminal needs: plain Ctrl keys reach the page, menu
commands use Ctrl+Shift. The web application runs sandboxed in the system's
web engine and is given no native access to the computer.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TOVREL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TOVREL_REMOTE_URL}")
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links decide its dependencies, as dpkg-shlibdeps
# reads them from the binary.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# The copyright file and changelog go into the package only: a plain install
# has no use for them, so their component is left out of it.
set(debian_docs "${CMAKE_CURRENT_BINARY_DIR}/debian")
configure_file(debian/copyright.in "${debian_docs}/copyright" @ONLY)
configure_file(debian/changelog.in "${debian_docs}/changelog" @ONLY)
add_custom_command(OUTPUT "${debian_docs}/changelog.gz"
  COMMAND ${GZIP_TOOL} -9 -n -c "${debian_docs}/changelog" > "${debian_docs}/changelog.gz"
  DEPENDS "${debian_docs}/changelog" VERBATIM)
add_custom_target(tovrel_debian_changelog ALL DEPENDS "${debian_docs}/changelog.gz")
install(FILES "${debian_docs}/copyright" "${debian_docs}/changelog.gz"
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${TOVREL_PROGRAM} COMPONENT debian EXCLUDE_FROM_ALL)

# CPack stages the package component by component, all into one package. That
# way its staging leaves install_manifest.txt alone, which lists what
# `cmake --install` installed for the uninstall target to remove; a staging
# without components would overwrite it with the package's paths.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL ${CMAKE_INSTALL_DEFAULT_COMPONENT_NAME} debian)

include(CPack)
