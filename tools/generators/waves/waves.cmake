# The wave effects' synthesizer. It uses nothing but the standard library, and its folder is a
# target like the layers: it includes only its own.
lanzette_layer(lanzette_synth_wave_program FOLDERS tools/generators/waves)
# Compilers fold maths calls on constants each with its own rounding; calling the C library
# every time gives the same bytes whichever compiler built the generator.
target_compile_options(lanzette_synth_wave_program PRIVATE -fno-builtin)
add_executable(lanzette-synth-wave $<TARGET_OBJECTS:lanzette_synth_wave_program>)
