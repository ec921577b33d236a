# The music generator: writes each score of scores/ as a MIDI file. It uses nothing but the
# standard library, and its folder is a target like the layers: it includes only its own.
lanzette_layer(lanzette_compose_program FOLDERS tools/generators/music)
add_executable(lanzette-compose $<TARGET_OBJECTS:lanzette_compose_program>)
