# Each layer of the game, each front end's folder and each program's folder is a target of
# its own: its sources see only their own folder's headers and those of the layers that it may
# include, so that an include from a layer above or from a front end fails to compile. The
# headers are reached through links in build/layers/TARGET/FOLDER/, one per header, not
# through the source tree, which holds them all.
#
#   lanzette_layer(TARGET FOLDERS folder... [USES target...] [HEADERS_USE target...])
#
# makes TARGET, an object library of the folders' sources, and TARGET_headers, the folders'
# headers. USES are the layers whose headers the sources may include; HEADERS_USE those that
# the folders' own headers include, which whoever includes them needs too.
function(lanzette_layer target)
  cmake_parse_arguments(LAYER "" "" "FOLDERS;USES;HEADERS_USE" ${ARGN})
  set(links ${PROJECT_BINARY_DIR}/layers/${target})
  file(REMOVE_RECURSE ${links})
  set(sources)
  foreach(folder ${LAYER_FOLDERS})
    file(GLOB folder_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h)
    list(APPEND sources ${folder_sources})
    file(MAKE_DIRECTORY ${links}/${folder})
    foreach(header ${headers})
      get_filename_component(name ${header} NAME)
      file(CREATE_LINK ${header} ${links}/${folder}/${name} SYMBOLIC)
    endforeach()
  endforeach()
  add_library(${target}_headers INTERFACE)
  target_include_directories(${target}_headers INTERFACE ${links})
  foreach(used ${LAYER_HEADERS_USE})
    target_link_libraries(${target}_headers INTERFACE ${used}_headers)
  endforeach()
  add_library(${target} OBJECT ${sources})
  target_link_libraries(${target} PUBLIC ${target}_headers)
  foreach(used ${LAYER_USES})
    target_link_libraries(${target} PRIVATE ${used}_headers)
  endforeach()
endfunction()

# The game's layers, top to bottom; each uses only those below it.
lanzette_layer(lanzette_state FOLDERS state)
lanzette_layer(lanzette_platform FOLDERS platform seam)
lanzette_layer(lanzette_text FOLDERS text USES lanzette_platform)
lanzette_layer(lanzette_ui FOLDERS ui
  USES lanzette_text lanzette_state lanzette_platform HEADERS_USE lanzette_platform)
lanzette_layer(lanzette_sound FOLDERS sound
  USES lanzette_ui lanzette_text lanzette_state lanzette_platform)
lanzette_layer(lanzette_stage FOLDERS stage
  USES lanzette_ui lanzette_text lanzette_state lanzette_platform
  HEADERS_USE lanzette_platform lanzette_state)
lanzette_layer(lanzette_play FOLDERS play
  USES lanzette_stage lanzette_sound lanzette_ui lanzette_text lanzette_state lanzette_platform)
lanzette_layer(lanzette_screens FOLDERS screens
  USES lanzette_play lanzette_stage lanzette_sound lanzette_ui lanzette_text lanzette_state
    lanzette_platform)
lanzette_layer(lanzette_app FOLDERS app
  USES lanzette_screens lanzette_play lanzette_stage lanzette_sound lanzette_ui lanzette_text
    lanzette_state lanzette_platform
  HEADERS_USE lanzette_stage)
set(LANZETTE_CORE_LAYERS lanzette_state lanzette_platform lanzette_text lanzette_ui
  lanzette_sound lanzette_stage lanzette_play lanzette_screens lanzette_app)

# What a front end may use of the game: the interfaces that it implements and the types that
# they speak in.
set(LANZETTE_FRONT_END_USES lanzette_platform lanzette_sound lanzette_text lanzette_state)
# What a program's main may use: every layer.
set(LANZETTE_PROGRAM_USES lanzette_app lanzette_screens lanzette_play lanzette_stage lanzette_sound
  lanzette_ui lanzette_text lanzette_state lanzette_platform)
