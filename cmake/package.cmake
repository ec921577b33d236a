# The Debian package: `cpack -G DEB` in the build folder.
set(CPACK_PACKAGE_NAME lanzette)
set(CPACK_PACKAGE_CONTACT "The Lanzette Team <team@lanzette.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade maze game on a cold Christmas night")
set(CPACK_PACKAGE_DESCRIPTION [[
Steer an arrow carrying a spear across a board of walls toward a couple
hiding in the shadows, with the mouse alone: the arrow moves while a button
is held, but tires and turns aside when held too long. Three spears, six
stages.]])
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# Libraries come from dpkg-shlibdeps; the fonts and the soundfont are found only at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "fonts-ipafont-gothic, fonts-urw-base35, timgm6mb-soundfont | fluid-soundfont-gm | musescore-general-soundfont")

include(CPack)
