# The game on Windows, built with MinGW-w64 (scripts/build-windows.sh): the Windows front end
# (Win32 and GDI in platform/windows, the system's media control in sound/windows) and the
# Windows program's main in windows/, linked statically into one lanzette.exe that needs no
# DLL beside the system's.
lanzette_layer(lanzette_platform_windows FOLDERS platform/windows
  USES ${LANZETTE_FRONT_END_USES} HEADERS_USE lanzette_platform)
lanzette_layer(lanzette_sound_windows FOLDERS sound/windows
  USES ${LANZETTE_FRONT_END_USES} lanzette_platform_windows)
lanzette_layer(lanzette_windows_program FOLDERS windows
  USES ${LANZETTE_PROGRAM_USES} lanzette_platform_windows)
target_compile_definitions(lanzette_windows_program PRIVATE LANZETTE_VERSION="${PROJECT_VERSION}")

# The manifest (windows/lanzette.manifest, in windows/lanzette.rc) makes the process DPI aware.
enable_language(RC)
add_executable(lanzette WIN32 EXCLUDE_FROM_ALL $<TARGET_OBJECTS:lanzette_windows_program>
  $<TARGET_OBJECTS:lanzette_platform_windows> $<TARGET_OBJECTS:lanzette_sound_windows>
  windows/lanzette.rc)
target_link_libraries(lanzette PRIVATE lanzette_game gdi32 winmm shell32 ole32)
set_property(SOURCE windows/lanzette.rc APPEND PROPERTY OBJECT_DEPENDS
  ${PROJECT_SOURCE_DIR}/windows/lanzette.manifest)
target_link_options(lanzette PRIVATE -static)
# The desktop's message catalogues, the same files.
include(cmake/catalogues.cmake)
