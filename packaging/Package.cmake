# The Debian package: everything the install rules lay out, under /usr.
#   cmake --build build --target package     ->  build/cradix_<version>_<architecture>.deb
# Needs dpkg-dev (dpkg-shlibdeps works out the libraries' packages). Included by the top-level
# CMakeLists.txt after every install rule.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cradix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "growth archive of one child: diary, health, photos")
set(CPACK_PACKAGE_DESCRIPTION
  "Cradix is a desktop program in which parents keep the growth archive of one
child: a daily diary, physical exams judged and charted by WHO's growth
standards, illnesses and injuries, an income and expense book, favourite
things by age, celebrations, education and exam scores, awards, memorable
events, birth data, relatives, and the photos and videos linked to all of it.
The interface is in Simplified Chinese.

Each user of the machine keeps an archive of their own in ~/Cradix, which the
program makes on its first start and checks and backs up at every start.")
set(CPACK_PACKAGE_CONTACT "The Cradix developers <dev@cradix.invalid>")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/COPYING)
# Installed programs carry no debugging information.
set(CPACK_STRIP_FILES ON)
# Directories as Debian expects them, whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# The package of the build: the version, the machine's architecture (dpkg --print-architecture).
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

# A packager names themself here, like the addresses of data/cradix.ini.
set(CRADIX_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}" CACHE STRING "The Maintainer of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CRADIX_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(NOT CRADIX_WEB_ADDRESS STREQUAL "")
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${CRADIX_WEB_ADDRESS}")
endif()
# The libraries the program links, worked out by dpkg-shlibdeps; beside them what it loads at run time
# or needs to be readable: Qt's SQLite driver (the archive) and a CJK font (without one every Chinese
# character is a box). Qt's own translations make its dialogs and buttons Chinese too.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, fonts-wqy-microhei | fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
