# Install layout (any prefix; the binary finds its data relative to itself):
#   bin/shelfmatch, share/shelfmatch/ (assets), share/doc/shelfmatch/copyright,
#   share/applications, share/metainfo, share/icons/hicolor (desktop integration).
# scripts/package-deb.sh turns an install into a Debian package.
set(SHELFMATCH_APP_ID "org.shelfmatch.Shelfmatch")
set(SHELFMATCH_HOMEPAGE "https://shelfmatch.org" CACHE STRING "The game's web page, for AppStream")
set(SHELFMATCH_SCREENSHOT_URL "${SHELFMATCH_HOMEPAGE}/screenshots" CACHE STRING
    "Where the AppStream screenshots (docs/screenshots) are published")

# Developer fallback for the default font on systems without it at the usual distribution paths.
find_file(SHELFMATCH_FONT_FILE wqy-microhei.ttc
  PATHS /usr/share/fonts /usr/local/share/fonts
  PATH_SUFFIXES truetype/wqy wqy-microhei wenquanyi/wqy-microhei
  NO_DEFAULT_PATH)
if(NOT SHELFMATCH_FONT_FILE)
  message(WARNING "wqy-microhei.ttc not found: install fonts-wqy-microhei, or text cannot be drawn")
endif()
if(TARGET shelfmatch_engine)
  target_compile_definitions(shelfmatch_engine PRIVATE "SHELFMATCH_FONT_FILE=\"$<$<BOOL:${SHELFMATCH_FONT_FILE}>:${SHELFMATCH_FONT_FILE}>\"")
endif()

set(packaging "${CMAKE_SOURCE_DIR}/packaging")
configure_file("${packaging}/shelfmatch.metainfo.xml.in" "${CMAKE_BINARY_DIR}/packaging/${SHELFMATCH_APP_ID}.metainfo.xml" @ONLY)
configure_file("${packaging}/shelfmatch.desktop" "${CMAKE_BINARY_DIR}/packaging/${SHELFMATCH_APP_ID}.desktop" COPYONLY)

install(TARGETS shelfmatch RUNTIME DESTINATION bin)
install(DIRECTORY "${CMAKE_SOURCE_DIR}/assets/" DESTINATION share/shelfmatch PATTERN README.md EXCLUDE)
install(FILES "${packaging}/copyright" DESTINATION share/doc/shelfmatch)
install(FILES "${CMAKE_BINARY_DIR}/packaging/${SHELFMATCH_APP_ID}.desktop" DESTINATION share/applications)
install(FILES "${CMAKE_BINARY_DIR}/packaging/${SHELFMATCH_APP_ID}.metainfo.xml" DESTINATION share/metainfo)
foreach(size 16 22 24 32 48 64 128 256 512)
  install(FILES "${packaging}/icons/${size}.png" DESTINATION share/icons/hicolor/${size}x${size}/apps
          RENAME "${SHELFMATCH_APP_ID}.png")
endforeach()
install(FILES "${packaging}/icons/scalable.svg" DESTINATION share/icons/hicolor/scalable/apps
        RENAME "${SHELFMATCH_APP_ID}.svg")

if(SHELFMATCH_TESTS)
  set(install_tests "${CMAKE_SOURCE_DIR}/tests/install")
  # Installs into a temporary prefix, moves it out of the build's reach and plays level 1 with the bot.
  add_test(NAME install_relocated_plays_level_1
    COMMAND "${install_tests}/relocated_install.sh" "${CMAKE_BINARY_DIR}")
  add_test(NAME install_debian_package
    COMMAND "${install_tests}/package_deb.sh" "${CMAKE_BINARY_DIR}" "${CMAKE_SOURCE_DIR}" "${PROJECT_VERSION}"
            "${SHELFMATCH_APP_ID}")
  add_test(NAME install_desktop_metadata_validates
    COMMAND "${install_tests}/validate_metadata.sh" "${CMAKE_BINARY_DIR}" "${CMAKE_SOURCE_DIR}" "${SHELFMATCH_APP_ID}")
  # Both install from the build folder, which records each install in install_manifest.txt.
  set_tests_properties(install_relocated_plays_level_1 install_debian_package PROPERTIES
    TIMEOUT 600 RESOURCE_LOCK shelfmatch_install_manifest)
endif()
