# The translations: each po/LANGUAGE.po is compiled into the build folder's
# locale/LANGUAGE/LC_MESSAGES/lanzette.mo, beside the game, where it finds them.
find_package(Intl REQUIRED)
find_package(Gettext REQUIRED)
find_program(XGETTEXT_EXECUTABLE xgettext REQUIRED)
target_link_libraries(lanzette_core PUBLIC Intl::Intl)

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

# The template a translator starts from: every text marked with _ or N_.
file(GLOB LANZETTE_TRANSLATED_SOURCES RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/app/*.cpp ${PROJECT_SOURCE_DIR}/app/*.h ${PROJECT_SOURCE_DIR}/ui/*.cpp
  ${PROJECT_SOURCE_DIR}/stage/*.cpp ${PROJECT_SOURCE_DIR}/screens/*.cpp
  ${PROJECT_SOURCE_DIR}/sound/*.cpp)
add_custom_target(regenerate_pot
  COMMAND ${XGETTEXT_EXECUTABLE} --language=C++ --from-code=UTF-8 --keyword=_ --keyword=N_
    --add-comments=TRANSLATORS: --sort-by-file --package-name=lanzette
    --package-version=${PROJECT_VERSION} --output=po/lanzette.pot ${LANZETTE_TRANSLATED_SOURCES}
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  COMMENT "Regenerating po/lanzette.pot")
