# The programs shipped to stage authors (the package lanzette-tools). They run the game on the
# null front end, without SDL. Each program's folder is a target like the layers: its sources
# see the game's layers and their own folder's headers, nothing else of the tree.

# The stage checker: reads a stage file as the game does and names its problems.
lanzette_layer(lanzette_stagecheck_program FOLDERS tools/stage_authors/stagecheck
  USES ${LANZETTE_PROGRAM_USES})
target_compile_definitions(lanzette_stagecheck_program PRIVATE
  LANZETTE_VERSION="${PROJECT_VERSION}")
add_executable(lanzette-stagecheck $<TARGET_OBJECTS:lanzette_stagecheck_program>)
target_link_libraries(lanzette-stagecheck PRIVATE lanzette_on_null)

# The autoplayer: plays the real game headless through its own procedures, with the mouse
# alone, feeding its presses to the null front end's event queue.
lanzette_layer(lanzette_autoplay_program FOLDERS tools/stage_authors/autoplay
  USES ${LANZETTE_PROGRAM_USES} lanzette_platform_null)
target_compile_definitions(lanzette_autoplay_program PRIVATE LANZETTE_VERSION="${PROJECT_VERSION}")
add_executable(lanzette-autoplay $<TARGET_OBJECTS:lanzette_autoplay_program>)
target_link_libraries(lanzette-autoplay PRIVATE lanzette_on_null)
# It finds the pictures beside itself, as the game does.
add_dependencies(lanzette-autoplay lanzette_assets)
