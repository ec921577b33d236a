# The generators: programs that write what the game shows and plays into the source tree,
# where it is committed. Each regenerate_ target rewrites one part.
include(${CMAKE_CURRENT_LIST_DIR}/music/music.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/waves/waves.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/pictures/pictures.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/stages/stages.cmake)

# Rewrites the committed sound assets from the scores and the synthesizer.
add_custom_target(regenerate_sound
  COMMAND lanzette-compose ${CMAKE_CURRENT_LIST_DIR}/music/scores ${PROJECT_SOURCE_DIR}/assets/sound
  COMMAND lanzette-synth-wave ${PROJECT_SOURCE_DIR}/assets/sound
  DEPENDS lanzette-compose lanzette-synth-wave
  COMMENT "Regenerating assets/sound"
  VERBATIM)

# The table that the game reads CP932 through, written from glibc's iconv once and committed,
# so that no front end needs a converter of its system's. It includes nothing of ours.
add_executable(lanzette-cp932-table ${CMAKE_CURRENT_LIST_DIR}/cp932_table_main.cpp)
add_custom_target(regenerate_cp932_table
  COMMAND lanzette-cp932-table ${PROJECT_SOURCE_DIR}/stage/cp932_table.cpp
  DEPENDS lanzette-cp932-table
  COMMENT "Regenerating stage/cp932_table.cpp"
  VERBATIM)
