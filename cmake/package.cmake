# `cpack -G DEB` in the build folder: a Debian package of everything the install rule installs
# (cmake/install.cmake), under /usr. Its library dependencies are computed by dpkg-shlibdeps; the
# font the sheets are drawn in is named by hand, since no program links it.
set(CPACK_PACKAGE_NAME dalvimo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "dalvimo")
set(CPACK_PACKAGE_CONTACT "dalvimo developers <dalvimo@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Spanish verb conjugator for the terminal")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "The menu program dalvimo and its title screen, the shell conjugator dalvi (the
whole verb on one page, forms traced back to their verb, a practice drill,
printable sheets and worksheets, flashcards, the verb forms of a text) and the
batch exporter dalviexport, with the verb database, man pages and completion.")
# The programs without their debugging information, as Debian ships them.
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  # Without dpkg-dev the libraries are named as Debian 12 calls them.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-dejavu-core, libc6, libstdc++6, libgcc-s1, libncursesw6, libtinfo6, libcairo2, libpango-1.0-0, libpangocairo-1.0-0, libglib2.0-0")
endif()
set(CPACK_GENERATOR DEB)
include(CPack)
