# The translations through gettext, its catalogues compiled as cmake/catalogues.cmake does.
find_package(Intl REQUIRED)
find_program(XGETTEXT_EXECUTABLE xgettext REQUIRED)
target_link_libraries(lanzette_game PUBLIC Intl::Intl)
include(cmake/catalogues.cmake)

# The desktop entry and the metainfo take their texts from the same catalogues. msgfmt reads
# the languages from a LINGUAS file beside the .po files, so both go to the build folder.
# The metainfo's keywords are translated by AppStream's rules, which gettext finds once the
# package appstream is installed; gettext's own rules leave them out.
set(LANZETTE_LANGUAGES)
foreach(po ${LANZETTE_PO_FILES})
  get_filename_component(language ${po} NAME_WE)
  string(APPEND LANZETTE_LANGUAGES "${language}\n")
endforeach()
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/po/LINGUAS CONTENT "${LANZETTE_LANGUAGES}")
set(LANZETTE_DESKTOP_FILE ${PROJECT_BINARY_DIR}/packaging/org.lanzette.Lanzette.desktop)
set(LANZETTE_METAINFO_FILE ${PROJECT_BINARY_DIR}/packaging/org.lanzette.Lanzette.metainfo.xml)
add_custom_command(OUTPUT ${LANZETTE_DESKTOP_FILE} ${LANZETTE_METAINFO_FILE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${LANZETTE_PO_FILES} ${PROJECT_BINARY_DIR}/po
  COMMAND ${GETTEXT_MSGFMT_EXECUTABLE} --desktop
    --template=${PROJECT_SOURCE_DIR}/packaging/org.lanzette.Lanzette.desktop.in
    -d ${PROJECT_BINARY_DIR}/po --output-file=${LANZETTE_DESKTOP_FILE}
  COMMAND ${GETTEXT_MSGFMT_EXECUTABLE} --xml
    --template=${PROJECT_SOURCE_DIR}/packaging/org.lanzette.Lanzette.metainfo.xml.in
    -d ${PROJECT_BINARY_DIR}/po --output-file=${LANZETTE_METAINFO_FILE}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/org.lanzette.Lanzette.desktop.in
    ${PROJECT_SOURCE_DIR}/packaging/org.lanzette.Lanzette.metainfo.xml.in
    ${LANZETTE_PO_FILES} ${PROJECT_BINARY_DIR}/po/LINGUAS
  COMMENT "Translating the desktop entry and the metainfo"
  VERBATIM)
add_custom_target(lanzette_desktop_files ALL
  DEPENDS ${LANZETTE_DESKTOP_FILE} ${LANZETTE_METAINFO_FILE})

# The template a translator starts from: every text marked with _ or N_ (in the web page's
# script too; the Windows program's and its sound's), and the desktop entry's and the
# metainfo's texts.
file(GLOB LANZETTE_TRANSLATED_SOURCES RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/text/*.h ${PROJECT_SOURCE_DIR}/text/*.cpp ${PROJECT_SOURCE_DIR}/desktop/*.cpp
  ${PROJECT_SOURCE_DIR}/app/*.cpp ${PROJECT_SOURCE_DIR}/ui/*.cpp
  ${PROJECT_SOURCE_DIR}/stage/*.cpp ${PROJECT_SOURCE_DIR}/screens/*.cpp
  ${PROJECT_SOURCE_DIR}/sound/*.cpp ${PROJECT_SOURCE_DIR}/sound/desktop/*.cpp ${PROJECT_SOURCE_DIR}/sound/windows/*.cpp
  ${PROJECT_SOURCE_DIR}/web/*.cpp ${PROJECT_SOURCE_DIR}/windows/*.cpp)
set(LANZETTE_POT_OPTIONS --from-code=UTF-8 --add-comments=TRANSLATORS: --sort-by-file
  --package-name=lanzette --package-version=${PROJECT_VERSION} --output=po/lanzette.pot)
add_custom_target(regenerate_pot
  COMMAND ${XGETTEXT_EXECUTABLE} ${LANZETTE_POT_OPTIONS} --language=C++ --keyword=_ --keyword=N_
    --keyword=_n:1,2 ${LANZETTE_TRANSLATED_SOURCES}
  COMMAND ${XGETTEXT_EXECUTABLE} ${LANZETTE_POT_OPTIONS} --join-existing --language=JavaScript
    --keyword=_ --keyword=N_ platform/web/page.js
  COMMAND ${XGETTEXT_EXECUTABLE} ${LANZETTE_POT_OPTIONS} --join-existing --language=Desktop
    packaging/org.lanzette.Lanzette.desktop.in
  COMMAND ${XGETTEXT_EXECUTABLE} ${LANZETTE_POT_OPTIONS} --join-existing
    packaging/org.lanzette.Lanzette.metainfo.xml.in
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  COMMENT "Regenerating po/lanzette.pot"
  VERBATIM)
