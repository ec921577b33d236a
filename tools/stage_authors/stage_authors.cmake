# The programs shipped to stage authors (the package lanzette-tools). They run the game on the
# null front end, without SDL.

# The stage checker: reads a stage file as the game does and names its problems.
add_executable(lanzette-stagecheck ${CMAKE_CURRENT_LIST_DIR}/stagecheck_main.cpp)
target_link_libraries(lanzette-stagecheck PRIVATE lanzette_on_null)
target_compile_definitions(lanzette-stagecheck PRIVATE LANZETTE_VERSION="${PROJECT_VERSION}")

# The autoplayer: plays the real game headless through its own procedures, with the mouse alone.
add_executable(lanzette-autoplay
  ${CMAKE_CURRENT_LIST_DIR}/autoplay_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/autoplayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/arrow_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/game_senses.cpp
  ${CMAKE_CURRENT_LIST_DIR}/headless_game.cpp
  ${CMAKE_CURRENT_LIST_DIR}/route_planner.cpp)
target_link_libraries(lanzette-autoplay PRIVATE lanzette_on_null)
target_compile_definitions(lanzette-autoplay PRIVATE LANZETTE_VERSION="${PROJECT_VERSION}")
# It finds the pictures beside itself, as the game does.
add_dependencies(lanzette-autoplay lanzette_assets)
