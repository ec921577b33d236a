# The message catalogues: each po/LANGUAGE.po compiled by msgfmt into the build folder's
# locale/LANGUAGE/LC_MESSAGES/lanzette.mo, which the game finds beside itself. The Windows
# build takes the same files, read there by the game's own reader (platform/windows).
find_package(Gettext REQUIRED)
file(GLOB LANZETTE_PO_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/po/*.po)
set(LANZETTE_CATALOGUES)
foreach(po ${LANZETTE_PO_FILES})
  get_filename_component(language ${po} NAME_WE)
  set(folder ${PROJECT_BINARY_DIR}/locale/${language}/LC_MESSAGES)
  add_custom_command(OUTPUT ${folder}/lanzette.mo
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${GETTEXT_MSGFMT_EXECUTABLE} --check --output-file=${folder}/lanzette.mo ${po}
    DEPENDS ${po}
    COMMENT "Compiling the ${language} catalogue")
  list(APPEND LANZETTE_CATALOGUES ${folder}/lanzette.mo)
endforeach()
add_custom_target(lanzette_catalogues ALL DEPENDS ${LANZETTE_CATALOGUES})
add_dependencies(lanzette lanzette_catalogues)
