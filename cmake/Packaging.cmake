# What `cmake --install` lays out under the prefix, and the Debian package made from the same
# layout by `cpack -G DEB`. The launcher is a game, so it goes to games/ (on Debian's path for /usr
# and /usr/local); it finds its resources from its own place: games/glacis reads
# share/glacis/Resources.
include(GNUInstallDirs)
# Installing and packaging take what the build made and build nothing themselves: the package
# test packs a tree whose other tests read its resources at the same time.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

install(TARGETS glacis RUNTIME DESTINATION games)
# The trailing slash copies the folder's content, also when the build tree links it from another.
# A language's cut font is for pages without font configuration; the desktop finds the system's
# font for the script (the package depends on it), whose licence forbids installing a copy.
install(DIRECTORY ${GLACIS_RESOURCES_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/glacis/Resources
        REGEX "/lang/[^/]+/iphonehd/fonts$" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/host/desktop/glacis.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${GLACIS_RESOURCES_DIR}/iphonehd/icon/glacis.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps)
# The module a JVM host loads is private to the game: no soname and no ldconfig, so it lives in the
# game's own folder, one level deeper than the folders cpack calls ldconfig for.
if(TARGET glacis_module)
  install(TARGETS glacis_module LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/glacis/jni
          PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()
if(TARGET glacis_host)
  install(FILES $<TARGET_PROPERTY:glacis_host,JAR_FILE> DESTINATION ${CMAKE_INSTALL_DATADIR}/glacis/java)
endif()

# A package's maintainer is whoever builds it: Debian's tools take that person from DEBFULLNAME and
# DEBEMAIL. Without them the field says so, at a domain that can never receive mail.
set(maintainer "Unnamed packager of Glacis <nobody@maintainer-not-set.invalid>")
if(DEFINED ENV{DEBEMAIL} AND DEFINED ENV{DEBFULLNAME})
  set(maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
endif()
set(GLACIS_PACKAGE_MAINTAINER "${maintainer}" CACHE STRING "Maintainer of the Debian package: Name <address>")

# The manual page is the launcher's own --help, so the two never disagree.
find_program(HELP2MAN help2man REQUIRED)
find_program(GZIP gzip REQUIRED)
set(package_dir ${CMAKE_BINARY_DIR}/package)
add_custom_command(OUTPUT ${package_dir}/glacis.6.gz
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${package_dir}
                   COMMAND ${HELP2MAN} --no-info --section=6 --version-string=${PROJECT_VERSION}
                           "--name=two-dimensional tower-defence game" --output=${package_dir}/glacis.6
                           $<TARGET_FILE:glacis>
                   COMMAND ${GZIP} -9nf ${package_dir}/glacis.6
                   DEPENDS glacis VERBATIM)
add_custom_target(glacis_manual ALL DEPENDS ${package_dir}/glacis.6.gz)
install(FILES ${package_dir}/glacis.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The changelog of a native package, compressed without a time stamp as Debian wants it; dated by
# SOURCE_DATE_EPOCH where a reproducible build sets it.
string(TIMESTAMP GLACIS_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${PROJECT_SOURCE_DIR}/cmake/package/changelog.in ${package_dir}/changelog @ONLY)
execute_process(COMMAND ${GZIP} -9nf ${package_dir}/changelog COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${package_dir}/changelog.gz ${PROJECT_SOURCE_DIR}/cmake/package/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/glacis)

set(CPACK_PACKAGE_NAME glacis)
set(CPACK_PACKAGE_VENDOR "The Glacis developers")
set(CPACK_PACKAGE_CONTACT "${GLACIS_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "two-dimensional tower-defence game: keep your carrots")
# Debian shows the description as it stands: lines of at most 80 columns.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Waves of long-eared raiders walk a path to the four carrots you defend and\n"
       "try to carry them off. Build, upgrade and sell ten kinds of turrets on the\n"
       "free tiles, shoot the obstacles on the map for gold and gift turrets, and\n"
       "play four chapters of stages, each rated by the carrots you kept.\n"
       "\n"
       "The package holds the game's launcher, its pictures, sounds and music, and a\n"
       "module with a small Java host that runs the game inside a JVM.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY glacis)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# Debugging symbols stay in the build tree.
set(CPACK_STRIP_FILES ON)
# The shared libraries the binaries link decide the dependencies (dpkg-shlibdeps, from dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The labels' fonts: Latin, and the Chinese texts'. The sound and text libraries are loaded by
# their sonames when first wanted, so no linked library names them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-liberation, fonts-wqy-microhei, libsdl2-mixer-2.0-0, libsdl2-ttf-2.0-0, libfontconfig1")
include(CPack)
