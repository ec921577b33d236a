# The Debian packages lanzette and lanzette-tools: configure with -DLANZETTE_DEBIAN=ON, build,
# then `cpack -G DEB` in the build folder.
if(NOT LANZETTE_DEBIAN)
  return()
endif()

set(LANZETTE_PACKAGE_RELEASE 1)

# Each package carries the copyright file and the Debian changelog, and its lintian overrides.
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/changelog.Debian.gz
  COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/packaging/changelog > changelog.Debian.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
  WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
  VERBATIM)
add_custom_target(lanzette_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/changelog.Debian.gz)
foreach(component game tools)
  set(package lanzette)
  if(component STREQUAL tools)
    set(package lanzette-tools)
  endif()
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${PROJECT_BINARY_DIR}/changelog.Debian.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
  if(EXISTS ${PROJECT_SOURCE_DIR}/packaging/lintian/${package})
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian/${package}
      DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides COMPONENT ${component})
  endif()
endforeach()

set(CPACK_PACKAGE_NAME lanzette)
set(CPACK_PACKAGE_CONTACT "The Lanzette Team <team@lanzette.invalid>")
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game tools)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${LANZETTE_PACKAGE_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries come from dpkg-shlibdeps; the fonts and the soundfont are found only at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_GAME_PACKAGE_NAME lanzette)
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS
  "fonts-ipafont-gothic, fonts-urw-base35, timgm6mb-soundfont | fluid-soundfont-gm | musescore-general-soundfont")
set(CPACK_DEBIAN_GAME_DESCRIPTION [[arcade maze game on a cold Christmas night
Steer an arrow carrying a spear across a board of walls toward a couple
hiding in the shadows, with the mouse alone: the arrow moves while a button
is held, but tires and turns aside when held too long. Three spears, six
stages.]])

set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME lanzette-tools)
# The tools read the game's pictures from its data folder.
set(CPACK_COMPONENT_TOOLS_DEPENDS game)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_TOOLS_DESCRIPTION [[stage checker and autoplayer for the game lanzette
Tools for those who draw stages for lanzette: lanzette-stagecheck reads a
stage file as the game does and reports every mistake in it, and
lanzette-autoplay plays the real game headless through the six stages of a
file to show whether they can be cleared.]])

include(CPack)
