# The browser's site and the Windows zip as targets of the desktop build, neither built by
# default: each runs its script (scripts/build-web.sh, scripts/build-windows.sh) into a folder
# of this build, or says that its compiler is missing and does nothing.
add_custom_target(site
  COMMAND ${CMAKE_COMMAND} -DCOMPILER=emcmake -DPACKAGE=emscripten
    -DSCRIPT=${PROJECT_SOURCE_DIR}/scripts/build-web.sh -DOUT=${PROJECT_BINARY_DIR}/web
    -P ${CMAKE_CURRENT_LIST_DIR}/run_script.cmake
  COMMENT "Building the site in ${PROJECT_BINARY_DIR}/web/site"
  USES_TERMINAL VERBATIM)
add_custom_target(windows_zip
  COMMAND ${CMAKE_COMMAND} -DCOMPILER=x86_64-w64-mingw32-g++ -DPACKAGE=g++-mingw-w64-x86-64
    -DSCRIPT=${PROJECT_SOURCE_DIR}/scripts/build-windows.sh -DOUT=${PROJECT_BINARY_DIR}/windows
    -P ${CMAKE_CURRENT_LIST_DIR}/run_script.cmake
  COMMENT "Building the game for Windows in ${PROJECT_BINARY_DIR}/windows"
  USES_TERMINAL VERBATIM)
