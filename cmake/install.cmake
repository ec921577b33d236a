# Installs the game in a folder of its own, since it finds its stage file, pictures and
# sounds beside its executable; bin/ holds relative links to it, so any prefix works.
include(GNUInstallDirs)

set(LANZETTE_ID org.lanzette.Lanzette)
set(LANZETTE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/lanzette)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${LANZETTE_INSTALL_DIR})

# The catalogues go where every program's do; the game finds them from its own folder.
install(DIRECTORY ${PROJECT_BINARY_DIR}/locale/ DESTINATION ${CMAKE_INSTALL_LOCALEDIR})
file(RELATIVE_PATH catalogues_from_game /${LANZETTE_INSTALL_DIR} /${CMAKE_INSTALL_LOCALEDIR})
set_property(SOURCE ${PROJECT_SOURCE_DIR}/app/language.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS LANZETTE_CATALOGUES_FROM_GAME="${catalogues_from_game}")

# A program that reads the files beside itself goes beside them, with a link in bin/.
function(lanzette_install_beside_assets target)
  install(TARGETS ${target} RUNTIME DESTINATION ${LANZETTE_INSTALL_DIR})
  file(RELATIVE_PATH link_target /${CMAKE_INSTALL_BINDIR} /${LANZETTE_INSTALL_DIR}/${target})
  install(CODE "
    set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    message(STATUS \"Installing: \${bin}/${target} -> ${link_target}\")
    file(MAKE_DIRECTORY \"\${bin}\")
    file(CREATE_LINK ${link_target} \"\${bin}/${target}\" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${bin}/${target}\")
  ")
endfunction()

lanzette_install_beside_assets(lanzette)
if(TARGET lanzette-autoplay)
  lanzette_install_beside_assets(lanzette-autoplay)
endif()
install(TARGETS lanzette-stagecheck RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${PROJECT_SOURCE_DIR}/packaging/${LANZETTE_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${LANZETTE_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/assets/pictures/icon.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps RENAME ${LANZETTE_ID}.png)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
