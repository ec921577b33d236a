# The game in the browser: the game's library, the web front end and the web program's main,
# linked into lanzette.js and lanzette.wasm, with the game's data (stage file, pictures,
# catalogues) packed into lanzette.data. The page and the music come from make_page.py and
# tools/web_sound.sh (scripts/build-web.sh runs all of them).

# The catalogues go in the package, where the game finds them beside itself.
set_property(SOURCE ${PROJECT_SOURCE_DIR}/text/language.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS LANZETTE_CATALOGUES_FROM_GAME="locale")

# The web front end, compiled once for the game's program and the page's benchmark.
file(GLOB LANZETTE_WEB_FRONT_END_SOURCES CONFIGURE_DEPENDS platform/web/*.cpp sound/web/*.cpp)
add_library(lanzette_web_front_end OBJECT ${LANZETTE_WEB_FRONT_END_SOURCES})
target_include_directories(lanzette_web_front_end PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_options(lanzette_web_front_end PRIVATE -O2)

file(GLOB LANZETTE_WEB_SOURCES CONFIGURE_DEPENDS web/*.cpp)
add_executable(lanzette ${LANZETTE_WEB_SOURCES})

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

target_compile_options(lanzette_game PRIVATE -O2)
target_compile_options(lanzette_posix PRIVATE -O2)

# A program in the page: the game's library, the web front end and a main, with the game's
# data. The program pumps and pauses as on the desktop; the page's yields and its box wait
# for the browser (Asyncify). Its heap starts small and grows only as it must.
function(lanzette_web_program target)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE -O2)
  target_link_libraries(${target} PRIVATE lanzette_web_front_end lanzette_game lanzette_posix)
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

# The game's feel measured in the page, as the desktop's game_feel_bench measures it there:
# bench/web/game_feel_web.py puts it as lanzette.js, .wasm and .data into a copy of the site.
add_executable(game_feel_web EXCLUDE_FROM_ALL
  bench/web/game_feel_web.cpp bench/game_feel.cpp)
set_target_properties(game_feel_web PROPERTIES OUTPUT_NAME lanzette
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/game_feel_web)
lanzette_web_program(game_feel_web)
