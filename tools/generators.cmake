# Generators for the music and wave effects; they use nothing but the standard library.
add_executable(lanzette-compose
  tools/compose_main.cpp tools/score.cpp tools/score_lexer.cpp tools/score_notation.cpp
  tools/score_parser.cpp tools/midi_writer.cpp)
target_include_directories(lanzette-compose PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})

add_executable(lanzette-synth-wave
  tools/synth_wave_main.cpp tools/wave_effects.cpp tools/wave_dsp.cpp tools/wave_writer.cpp)
target_include_directories(lanzette-synth-wave PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
# Compilers fold maths calls on constants each with its own rounding; calling the C library
# every time gives the same bytes whichever compiler built the generator.
target_compile_options(lanzette-synth-wave PRIVATE -fno-builtin)

# Rewrites the committed sound assets from the scores and the synthesizer.
add_custom_target(regenerate_sound
  COMMAND lanzette-compose ${CMAKE_CURRENT_SOURCE_DIR}/tools/scores ${CMAKE_CURRENT_SOURCE_DIR}/assets/sound
  COMMAND lanzette-synth-wave ${CMAKE_CURRENT_SOURCE_DIR}/assets/sound
  DEPENDS lanzette-compose lanzette-synth-wave
  COMMENT "Regenerating assets/sound"
  VERBATIM)
include(tools/stages.cmake)

# The table that the game reads CP932 through, written from glibc's iconv once and committed,
# so that no front end needs a converter of its system's.
add_executable(lanzette-cp932-table tools/cp932_table_main.cpp)
add_custom_target(regenerate_cp932_table
  COMMAND lanzette-cp932-table ${CMAKE_CURRENT_SOURCE_DIR}/stage/cp932_table.cpp
  DEPENDS lanzette-cp932-table
  COMMENT "Regenerating stage/cp932_table.cpp"
  VERBATIM)
