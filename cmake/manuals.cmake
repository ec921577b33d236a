# The manual pages, from their scdoc sources in packaging/man/, compressed as Debian wants.
find_program(SCDOC scdoc REQUIRED)
# The day of the release (2026-12-16), so that a page reads the same whenever it is built.
set(LANZETTE_RELEASE_EPOCH 1797379200)

set(LANZETTE_MANUALS)
foreach(program lanzette lanzette-stagecheck lanzette-autoplay)
  set(source ${PROJECT_SOURCE_DIR}/packaging/man/${program}.6.scd)
  set(roff ${PROJECT_BINARY_DIR}/man/${program}.6)
  set(page ${roff}.gz)
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${LANZETTE_RELEASE_EPOCH}
      sh -c "\"$0\" < \"$1\" > \"$2\"" ${SCDOC} ${source} ${roff}
    COMMAND gzip -9nf ${roff}
    DEPENDS ${source}
    COMMENT "Writing the manual page ${program}(6)"
    VERBATIM)
  list(APPEND LANZETTE_MANUALS ${page})
endforeach()
add_custom_target(lanzette_manuals ALL DEPENDS ${LANZETTE_MANUALS})
