# Renders the music for the browser build, which has no synthesizer (tools/web_sound.sh).
add_executable(lanzette-web-sound
  tools/web_sound_main.cpp tools/music_render.cpp tools/release_tail.cpp tools/pcm_wave.cpp
  tools/piece_manifest.cpp tools/piece_encoding.cpp tools/mp4_trim.cpp
  sound/midi_timing.cpp sound/midi_events.cpp)
target_include_directories(lanzette-web-sound PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(lanzette-web-sound PRIVATE PkgConfig::FLUIDSYNTH)
