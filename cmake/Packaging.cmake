# What `cmake --install` lays out under the prefix, and the Debian package made from the same
# layout by `cpack -G DEB`. The launcher finds its resources from its own place: bin/glacis reads
# share/glacis/Resources.
include(GNUInstallDirs)
# Installing and packaging take what the build made and build nothing themselves: the package
# test packs a tree whose other tests read its resources at the same time.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

install(TARGETS glacis RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The trailing slash copies the folder's content, also when the build tree links it from another.
install(DIRECTORY ${GLACIS_RESOURCES_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/glacis/Resources)
install(FILES ${PROJECT_SOURCE_DIR}/host/desktop/glacis.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${GLACIS_RESOURCES_DIR}/iphonehd/icon/glacis.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps)
# The module a JVM host loads, and that host's classes, where a JDK built them.
if(TARGET glacis_module)
  install(TARGETS glacis_module LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
endif()
if(TARGET glacis_host)
  install(FILES $<TARGET_PROPERTY:glacis_host,JAR_FILE> DESTINATION ${CMAKE_INSTALL_DATADIR}/glacis/java)
endif()

set(CPACK_PACKAGE_NAME glacis)
set(CPACK_PACKAGE_VENDOR "The Glacis developers")
set(CPACK_PACKAGE_CONTACT "The Glacis developers <glacis@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Two-dimensional tower-defence game: keep your carrots")
set(CPACK_PACKAGE_INSTALL_DIRECTORY glacis)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# Debugging symbols stay in the build tree.
set(CPACK_STRIP_FILES ON)
# The shared libraries the binaries link decide the dependencies (dpkg-shlibdeps, from dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
