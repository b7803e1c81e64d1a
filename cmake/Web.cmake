# The browser build (emcmake; see scripts/build-web.sh). Stands in for the two pkg-config packages of the
# native build, and links the game as a page's script: wasm + a data package with the assets and the font.
if(NOT SHELFMATCH_WEB_PREFIX)
  message(FATAL_ERROR "SHELFMATCH_WEB_PREFIX: the libraries built by scripts/setup-web.sh")
endif()
if(NOT SHELFMATCH_WEB_FONT)
  message(FATAL_ERROR "SHELFMATCH_WEB_FONT: the font subset made by tools/subset_font.py")
endif()

# A thrown exception must reach its handler, not end the program (emcc ignores exceptions by default).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Static-only builds of the SDL libraries name their targets "-static".
foreach(lib SDL2_ttf SDL2_image SDL2_mixer)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
  endif()
endforeach()

# WebGL 2 is OpenGL ES 3.0 with no loader to ask: a stand-in for epoxy's header.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
target_include_directories(PkgConfig::EPOXY INTERFACE "${CMAKE_SOURCE_DIR}/src/engine/backend/web/include")
add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_include_directories(PkgConfig::BULLET INTERFACE "${SHELFMATCH_WEB_PREFIX}/include/bullet")
target_link_libraries(PkgConfig::BULLET INTERFACE
  "${SHELFMATCH_WEB_PREFIX}/lib/libBulletDynamics.a" "${SHELFMATCH_WEB_PREFIX}/lib/libBulletCollision.a"
  "${SHELFMATCH_WEB_PREFIX}/lib/libLinearMath.a")

# After the top-level file has made the game's target: link options that package the page's files.
function(shelfmatch_web_link)
  set(web "${CMAKE_SOURCE_DIR}/web")
  # Packed as installed next to a program in "/" (SDL's base path in a page), where the engine looks.
  target_link_options(shelfmatch PRIVATE
    -lidbfs.js
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    "-sEXPORTED_FUNCTIONS=_main,_shelfmatch_flush_storage" -sEXPORTED_RUNTIME_METHODS=FS
    # SDL's audio resumes the Web Audio context on the first tap through these (read from a file: CMake
    # mangles the "$" of their names).
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library-funcs.json"
    "SHELL:--pre-js ${web}/storage.js"
    "SHELL:--preload-file ${SHELFMATCH_ASSETS_DIR}@/share/shelfmatch"
    "SHELL:--preload-file ${SHELFMATCH_WEB_FONT}@/share/fonts/truetype/wqy/wqy-microhei.ttc")
  file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS "${SHELFMATCH_ASSETS_DIR}/*")
  set_property(TARGET shelfmatch APPEND PROPERTY LINK_DEPENDS "${web}/storage.js" "${SHELFMATCH_WEB_FONT}" ${asset_files})

  # The store's quarantine where link() always fails, run under node by scripts/test-web.sh.
  add_executable(web_prefs_move_aside "${web}/prefs_move_aside.cpp")
  target_link_libraries(web_prefs_move_aside PRIVATE shelfmatch_engine)
  # (The engine objects come along whole, so its GL calls must resolve too.)
  target_link_options(web_prefs_move_aside PRIVATE -sENVIRONMENT=node -sEXIT_RUNTIME=1 -sMAX_WEBGL_VERSION=2)
endfunction()
cmake_language(DEFER CALL shelfmatch_web_link)
