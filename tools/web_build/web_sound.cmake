# Renders the music for the browser build, which has no synthesizer (tools/web_build/web_sound.sh).
add_executable(lanzette-web-sound
  ${CMAKE_CURRENT_LIST_DIR}/web_sound_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/music_render.cpp
  ${CMAKE_CURRENT_LIST_DIR}/release_tail.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pcm_wave.cpp
  ${CMAKE_CURRENT_LIST_DIR}/piece_manifest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/piece_encoding.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mp4_trim.cpp
  ${PROJECT_SOURCE_DIR}/sound/midi_timing.cpp
  ${PROJECT_SOURCE_DIR}/sound/midi_events.cpp)
target_include_directories(lanzette-web-sound PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(lanzette-web-sound PRIVATE PkgConfig::FLUIDSYNTH)
