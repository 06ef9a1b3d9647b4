# The Debian package, level-editor_<version>_<arch>.deb, made by CPack from what the install
# rules install (scripts/package; or, in a build folder, "cpack -G DEB"). Its dependencies are
# those dpkg-shlibdeps finds for the programs (Debian packages dpkg-dev and file).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME level-editor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor of the levels of a 2D platformer")
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "The editor paints the 100 levels of 90 x 90 tiles of a 2D platformer and saves\n"
    "them to one binary file, Levels.dat, that the game reads byte for byte.\n"
    "leveltool inspects, checks, converts, renders and rearranges such files from\n"
    "the command line, and draws them as thumbnails for file managers.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Level editor developers <level-editor@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The controls' fonts; without them Qt draws the captions in another font.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-comic-neue, fonts-dejavu-core")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
