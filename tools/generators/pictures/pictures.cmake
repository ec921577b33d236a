# The picture generator: it draws every picture pixel by pixel, the title's lettering with
# SDL_ttf and a font found by fontconfig.
add_executable(lanzette-make-pictures
  ${CMAKE_CURRENT_LIST_DIR}/make_pictures_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/png_writer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/icon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/knight.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lettering.cpp)
target_include_directories(lanzette-make-pictures PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(lanzette-make-pictures PRIVATE PkgConfig::SDL2 PkgConfig::FONTCONFIG)

# Rewrites the committed pictures and the desktop's icons.
add_custom_target(regenerate_pictures
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_SOURCE_DIR}/packaging/icons
  COMMAND lanzette-make-pictures ${PROJECT_SOURCE_DIR}/assets/pictures
    ${PROJECT_SOURCE_DIR}/packaging/icons
  DEPENDS lanzette-make-pictures
  COMMENT "Regenerating assets/pictures and packaging/icons"
  VERBATIM)
