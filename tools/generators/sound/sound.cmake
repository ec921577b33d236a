# Generators for the music and wave effects; they use nothing but the standard library.
add_executable(lanzette-compose
  ${CMAKE_CURRENT_LIST_DIR}/compose_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/score.cpp
  ${CMAKE_CURRENT_LIST_DIR}/score_lexer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/score_notation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/score_parser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/midi_writer.cpp)
target_include_directories(lanzette-compose PRIVATE ${PROJECT_SOURCE_DIR})

add_executable(lanzette-synth-wave
  ${CMAKE_CURRENT_LIST_DIR}/synth_wave_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wave_effects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wave_dsp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wave_writer.cpp)
target_include_directories(lanzette-synth-wave PRIVATE ${PROJECT_SOURCE_DIR})
# Compilers fold maths calls on constants each with its own rounding; calling the C library
# every time gives the same bytes whichever compiler built the generator.
target_compile_options(lanzette-synth-wave PRIVATE -fno-builtin)

# Rewrites the committed sound assets from the scores and the synthesizer.
add_custom_target(regenerate_sound
  COMMAND lanzette-compose ${CMAKE_CURRENT_LIST_DIR}/scores ${PROJECT_SOURCE_DIR}/assets/sound
  COMMAND lanzette-synth-wave ${PROJECT_SOURCE_DIR}/assets/sound
  DEPENDS lanzette-compose lanzette-synth-wave
  COMMENT "Regenerating assets/sound"
  VERBATIM)
