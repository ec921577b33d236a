# Renders the music for the browser build, which has no synthesizer (tools/web_build/web_sound.sh).
# Its folder is a target like the layers: it includes its own headers and the sound layer's,
# whose MIDI reading it compiles in.
lanzette_layer(lanzette_web_sound_program FOLDERS tools/web_build USES lanzette_sound)
target_link_libraries(lanzette_web_sound_program PRIVATE PkgConfig::FLUIDSYNTH)
add_executable(lanzette-web-sound $<TARGET_OBJECTS:lanzette_web_sound_program>
  ${PROJECT_SOURCE_DIR}/sound/midi_timing.cpp ${PROJECT_SOURCE_DIR}/sound/midi_events.cpp)
target_link_libraries(lanzette-web-sound PRIVATE lanzette_sound_headers PkgConfig::FLUIDSYNTH)
