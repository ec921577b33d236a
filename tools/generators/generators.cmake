# The generators: programs that write what the game shows and plays into the source tree,
# where it is committed. Each regenerate_ target rewrites one part.
include(${CMAKE_CURRENT_LIST_DIR}/sound/sound.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/pictures/pictures.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/stages/stages.cmake)

# The table that the game reads CP932 through, written from glibc's iconv once and committed,
# so that no front end needs a converter of its system's.
add_executable(lanzette-cp932-table ${CMAKE_CURRENT_LIST_DIR}/cp932_table_main.cpp)
add_custom_target(regenerate_cp932_table
  COMMAND lanzette-cp932-table ${PROJECT_SOURCE_DIR}/stage/cp932_table.cpp
  DEPENDS lanzette-cp932-table
  COMMENT "Regenerating stage/cp932_table.cpp"
  VERBATIM)
