# Runs one of scripts/ for a target of the desktop build (site, windows_zip), or, when the
# compiler that the script needs is missing, says so and leaves the build to go on.
#   cmake -DCOMPILER=program -DPACKAGE=package -DSCRIPT=script -DOUT=folder -P run_script.cmake
find_program(compiler ${COMPILER})
if(NOT compiler)
  message(STATUS "Skipped: ${COMPILER} is missing; install ${PACKAGE} (scripts/install-deps.sh test web)")
  return()
endif()
execute_process(COMMAND ${SCRIPT} ${OUT} COMMAND_ERROR_IS_FATAL ANY)
