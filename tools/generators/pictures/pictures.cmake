# The picture generator: it draws every picture pixel by pixel, the title's lettering with
# SDL_ttf and a font found by fontconfig. Its folder is a target like the layers: it includes
# only its own headers.
lanzette_layer(lanzette_make_pictures_program FOLDERS tools/generators/pictures)
target_link_libraries(lanzette_make_pictures_program PRIVATE PkgConfig::SDL2 PkgConfig::FONTCONFIG)
add_executable(lanzette-make-pictures $<TARGET_OBJECTS:lanzette_make_pictures_program>)
target_link_libraries(lanzette-make-pictures PRIVATE PkgConfig::SDL2 PkgConfig::FONTCONFIG)

# Rewrites the committed pictures and the desktop's icons.
add_custom_target(regenerate_pictures
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_SOURCE_DIR}/packaging/icons
  COMMAND lanzette-make-pictures ${PROJECT_SOURCE_DIR}/assets/pictures
    ${PROJECT_SOURCE_DIR}/packaging/icons
  DEPENDS lanzette-make-pictures
  COMMENT "Regenerating assets/pictures and packaging/icons"
  VERBATIM)
