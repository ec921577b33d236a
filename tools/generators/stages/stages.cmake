# Rewrites the committed stage file from the drawings in tools/generators/stages/lumodat.txt into CP932
# with CRLF line ends, as the game reads it, and checks it. The drawings are UTF-8 with LF line
# ends, 32 rows of 40 cells for each of the six stages: "□" wall, "Ｓ" start, "☆" couple, a
# full-width space empty. Included by the build this defines the target; run with -P it converts.
if(CMAKE_SCRIPT_MODE_FILE)
  file(READ "${SOURCE}" drawings)
  string(REPLACE "\n" "\r\n" drawings "${drawings}")
  file(WRITE "${WORK}.txt" "${drawings}")
  execute_process(COMMAND iconv -f UTF-8 -t CP932
    INPUT_FILE "${WORK}.txt" OUTPUT_FILE "${WORK}.dat" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "iconv cannot convert ${SOURCE} to CP932")
  endif()
  file(RENAME "${WORK}.dat" "${OUTPUT}")
  file(REMOVE "${WORK}.txt")
  return()
endif()

add_custom_target(regenerate_stages
  COMMAND ${CMAKE_COMMAND}
    -DSOURCE=${CMAKE_CURRENT_LIST_DIR}/lumodat.txt
    -DOUTPUT=${PROJECT_SOURCE_DIR}/assets/lumodat.dat
    -DWORK=${PROJECT_BINARY_DIR}/lumodat-regenerated
    -P ${CMAKE_CURRENT_LIST_FILE}
  COMMAND lanzette-stagecheck ${PROJECT_SOURCE_DIR}/assets/lumodat.dat
  DEPENDS lanzette-stagecheck
  COMMENT "Regenerating assets/lumodat.dat"
  VERBATIM)
