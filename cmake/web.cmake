# The game in the browser: the game's library, the web front end and the web program's main,
# linked into lanzette.js and lanzette.wasm, with the game's data (stage file, pictures,
# catalogues) packed into lanzette.data. The page and the music come from make_page.py and
# tools/web_build/web_sound.sh (scripts/build-web.sh runs all of them).

# The web front end, compiled once for the game's program and the page's benchmark, with its
# POSIX part, posix/.
lanzette_layer(lanzette_platform_web FOLDERS platform/web
  USES ${LANZETTE_FRONT_END_USES} HEADERS_USE lanzette_platform)
lanzette_layer(lanzette_sound_web FOLDERS sound/web USES ${LANZETTE_FRONT_END_USES})
foreach(part lanzette_platform_web lanzette_sound_web lanzette_platform_bmp lanzette_posix
    ${LANZETTE_CORE_LAYERS})
  target_compile_options(${part} PRIVATE -O2)
endforeach()

lanzette_layer(lanzette_web_program FOLDERS web
  USES ${LANZETTE_PROGRAM_USES} lanzette_platform_web lanzette_sound_web)
target_compile_options(lanzette_web_program PRIVATE -O2)
add_executable(lanzette $<TARGET_OBJECTS:lanzette_web_program>)

set(LANZETTE_WEB_DATA ${CMAKE_CURRENT_BINARY_DIR}/data)
file(GLOB LANZETTE_CATALOGUES RELATIVE ${PROJECT_SOURCE_DIR}/po CONFIGURE_DEPENDS po/*.po)
set(LANZETTE_WEB_DATA_FILES)
foreach(po ${LANZETTE_CATALOGUES})
  get_filename_component(language ${po} NAME_WE)
  set(mo ${LANZETTE_WEB_DATA}/locale/${language}/LC_MESSAGES/lanzette.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${LANZETTE_WEB_DATA}/locale/${language}/LC_MESSAGES
    COMMAND msgfmt --check --output-file=${mo} ${PROJECT_SOURCE_DIR}/po/${po}
    DEPENDS ${PROJECT_SOURCE_DIR}/po/${po})
  list(APPEND LANZETTE_WEB_DATA_FILES ${mo})
endforeach()
file(GLOB LANZETTE_WEB_PICTURES CONFIGURE_DEPENDS assets/pictures/*.bmp)
add_custom_command(OUTPUT ${LANZETTE_WEB_DATA}/lumodat.dat
  COMMAND ${CMAKE_COMMAND} -E make_directory ${LANZETTE_WEB_DATA}/pictures
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/assets/lumodat.dat ${LANZETTE_WEB_DATA}/
  COMMAND ${CMAKE_COMMAND} -E copy ${LANZETTE_WEB_PICTURES} ${LANZETTE_WEB_DATA}/pictures/
  DEPENDS ${PROJECT_SOURCE_DIR}/assets/lumodat.dat ${LANZETTE_WEB_PICTURES})
list(APPEND LANZETTE_WEB_DATA_FILES ${LANZETTE_WEB_DATA}/lumodat.dat)
add_custom_target(lanzette_web_data DEPENDS ${LANZETTE_WEB_DATA_FILES})


# A program in the page: the game's library, the web front end and a main, with the game's
# data. The program pumps and pauses as on the desktop; the page's yields and its box wait
# for the browser (Asyncify). Its heap starts small and grows only as it must.
function(lanzette_web_program target)
  target_compile_options(${target} PRIVATE -O2)
  # Whole, not from an archive: the page calls some of its functions, which nothing else does.
  target_sources(${target} PRIVATE $<TARGET_OBJECTS:lanzette_platform_web>
    $<TARGET_OBJECTS:lanzette_sound_web> $<TARGET_OBJECTS:lanzette_platform_bmp>
    $<TARGET_OBJECTS:lanzette_posix>)
  target_link_libraries(${target} PRIVATE lanzette_game)
  add_dependencies(${target} lanzette_web_data)
  target_link_options(${target} PRIVATE
    -O2
    -sASYNCIFY
    -sASYNCIFY_IMPORTS=page_yield,page_message_box,page_end_program
    -sASYNCIFY_STACK_SIZE=65536
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=16MB
    -sENVIRONMENT=web
    -sEXIT_RUNTIME=0
    -sEXPORTED_RUNTIME_METHODS=UTF8ToString
    "SHELL:--js-library ${PROJECT_SOURCE_DIR}/platform/web/page_library.js"
    "SHELL:--js-library ${PROJECT_SOURCE_DIR}/sound/web/web_sound.js"
    "SHELL:--preload-file ${LANZETTE_WEB_DATA}@/")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${PROJECT_SOURCE_DIR}/platform/web/page_library.js ${PROJECT_SOURCE_DIR}/sound/web/web_sound.js
    ${LANZETTE_WEB_DATA_FILES})
endfunction()

lanzette_web_program(lanzette)

# The read-only state probe that the browser tests and the page's benchmark read; the site
# that players get has none (scripts/build-web.sh --state-probe turns it on).
option(LANZETTE_WEB_STATE_PROBE "Build the game's state probe into the page's program" OFF)
if(LANZETTE_WEB_STATE_PROBE)
  target_sources(lanzette PRIVATE ${PROJECT_SOURCE_DIR}/tests/web/game_state_probe.cpp)
endif()

# The game's feel measured in the page, as the desktop's game_feel_bench measures it there:
# bench/web/game_feel_web.py puts it as lanzette.js, .wasm and .data into a copy of the site.
add_executable(game_feel_web EXCLUDE_FROM_ALL
  bench/web/game_feel_web.cpp bench/game_feel.cpp)
set_target_properties(game_feel_web PROPERTIES OUTPUT_NAME lanzette
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/game_feel_web)
lanzette_web_program(game_feel_web)
