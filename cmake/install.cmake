# Two layouts. By default the game goes in a folder of its own, since it finds its stage file,
# pictures and sounds beside its executable, and bin/ holds relative links to it, so any
# prefix works. For the Debian packages, the programs go in games/ and their data in
# share/games/lanzette/, and the programs are built to look for it there.
# Components: "game" is the player's package, "tools" the stage author's.
include(GNUInstallDirs)

set(LANZETTE_ID org.lanzette.Lanzette)
set(LANZETTE_ICON_SIZES 16 32 48 64 128 192 256 512)

if(LANZETTE_DEBIAN)
  set(LANZETTE_GAMES_DIR games)
  set(LANZETTE_DATA_DIR ${CMAKE_INSTALL_DATADIR}/games/lanzette)
  file(RELATIVE_PATH data_from_program /${LANZETTE_GAMES_DIR} /${LANZETTE_DATA_DIR})
  string(APPEND data_from_program /)

  install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${LANZETTE_DATA_DIR} COMPONENT game)
  install(TARGETS lanzette RUNTIME DESTINATION ${LANZETTE_GAMES_DIR} COMPONENT game)
  install(TARGETS lanzette-stagecheck lanzette-autoplay
    RUNTIME DESTINATION ${LANZETTE_GAMES_DIR} COMPONENT tools)
  # Stripped as dh_strip does: the compilers' notes in .comment are of no use in a package.
  foreach(program lanzette lanzette-stagecheck lanzette-autoplay)
    set(component tools)
    if(program STREQUAL lanzette)
      set(component game)
    endif()
    install(CODE "
      execute_process(COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${LANZETTE_GAMES_DIR}/${program}\"
        COMMAND_ERROR_IS_FATAL ANY)
    " COMPONENT ${component})
  endforeach()
else()
  set(LANZETTE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/lanzette)
  set(data_from_program "")
  set(LANZETTE_GAMES_DIR ${LANZETTE_INSTALL_DIR})
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${LANZETTE_INSTALL_DIR}
    COMPONENT game)

  # A program that reads the files beside itself goes beside them, with a link in bin/.
  function(lanzette_install_beside_assets target component)
    install(TARGETS ${target} RUNTIME DESTINATION ${LANZETTE_INSTALL_DIR} COMPONENT ${component})
    file(RELATIVE_PATH link_target /${CMAKE_INSTALL_BINDIR} /${LANZETTE_INSTALL_DIR}/${target})
    install(CODE "
      set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
      message(STATUS \"Installing: \${bin}/${target} -> ${link_target}\")
      file(MAKE_DIRECTORY \"\${bin}\")
      file(CREATE_LINK ${link_target} \"\${bin}/${target}\" SYMBOLIC)
      list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${bin}/${target}\")
    " COMPONENT ${component})
  endfunction()

  lanzette_install_beside_assets(lanzette game)
  lanzette_install_beside_assets(lanzette-autoplay tools)
  install(TARGETS lanzette-stagecheck RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tools)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT game)
endif()

# The catalogues go where every program's do; the game finds them from its own folder.
install(DIRECTORY ${PROJECT_BINARY_DIR}/locale/ DESTINATION ${CMAKE_INSTALL_LOCALEDIR}
  COMPONENT game)
file(RELATIVE_PATH catalogues_from_program /${LANZETTE_GAMES_DIR} /${CMAKE_INSTALL_LOCALEDIR})

# The installed programs' mains tell the game these ways; the game's own sources compile the
# same for every layout.
configure_file(${CMAKE_CURRENT_LIST_DIR}/install_layout.h.in
  ${PROJECT_BINARY_DIR}/install_layout/install_layout.h @ONLY)
add_library(lanzette_install_layout INTERFACE)
target_include_directories(lanzette_install_layout INTERFACE ${PROJECT_BINARY_DIR}/install_layout)
target_link_libraries(lanzette_desktop_program PRIVATE lanzette_install_layout)
target_link_libraries(lanzette_autoplay_program PRIVATE lanzette_install_layout)

install(FILES ${LANZETTE_DESKTOP_FILE}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(FILES ${LANZETTE_METAINFO_FILE}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)
foreach(size ${LANZETTE_ICON_SIZES})
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/${size}x${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${LANZETTE_ID}.png COMPONENT game)
endforeach()
install(FILES ${PROJECT_BINARY_DIR}/man/lanzette.6.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
install(FILES ${PROJECT_BINARY_DIR}/man/lanzette-stagecheck.6.gz
  ${PROJECT_BINARY_DIR}/man/lanzette-autoplay.6.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT tools)
