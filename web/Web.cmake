# The WebAssembly build's libraries: the same targets the desktop build finds with pkg-config and
# find_package, made from the prefix that scripts/web-deps.sh fills (libraries built from Debian's
# source packages, header-only libraries copied from Debian's packages). No host include folder is
# ever added: everything comes from that prefix and emscripten's own system headers.
set(TW_WEB_PREFIX "$ENV{TW_WEB_PREFIX}" CACHE PATH "Prefix of the WebAssembly libraries")
if(NOT TW_WEB_PREFIX OR NOT EXISTS "${TW_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "TW_WEB_PREFIX does not hold the web libraries; run scripts/web-deps.sh first")
endif()
set(P "${TW_WEB_PREFIX}")

function(tw_web_target name)
  cmake_parse_arguments(T "" "" "INCLUDES;LIBS;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(T_INCLUDES)
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${T_INCLUDES}")
    # System includes: the libraries' own warnings are not the game's.
    set_target_properties(${name} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${T_INCLUDES}")
  endif()
  if(T_LIBS)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${T_LIBS}")
  endif()
  if(T_DEFINES)
    set_target_properties(${name} PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${T_DEFINES}")
  endif()
endfunction()

tw_web_target(PkgConfig::SDL2 INCLUDES "${P}/include/SDL2"
  LIBS "${P}/lib/libSDL2_mixer.a;${P}/lib/libSDL2.a")
# The browser's WebGL 2 needs no loader: the GL entry points come from emscripten's GLES3 headers.
# (web/include also stands in for the standard <coroutine> header the web C++ library lacks.)
include_directories(SYSTEM "${CMAKE_SOURCE_DIR}/web/include")
add_compile_options(-Wno-deprecated-experimental-coroutine)
# Threads: the advert network's stand-in fires its events on its own threads, and the game hands them
# to the main thread from short-lived ones. The page is then served cross-origin isolated (see
# web/serve.mjs), which shared memory needs.
add_compile_options(-pthread)
tw_web_target(PkgConfig::EPOXY)
tw_web_target(PkgConfig::TEXT
  INCLUDES "${P}/include/freetype2;${P}/include/harfbuzz;${P}/include/fribidi;${P}/include"
  LIBS "${P}/lib/libharfbuzz.a;${P}/lib/libfreetype.a;${P}/lib/libfribidi.a" DEFINES FRIBIDI_LIB_STATIC)
tw_web_target(PkgConfig::BULLET INCLUDES "${P}/include/bullet"
  LIBS "${P}/lib/libBulletCollision.a;${P}/lib/libLinearMath.a")
tw_web_target(PkgConfig::SQLITE INCLUDES "${P}/include" LIBS "${P}/lib/libsqlite3.a")
tw_web_target(nlohmann_json::nlohmann_json INCLUDES "${P}/include")
# Debian's spdlog expects an external fmt; both are used header-only here.
tw_web_target(spdlog::spdlog INCLUDES "${P}/include" DEFINES "SPDLOG_FMT_EXTERNAL;FMT_HEADER_ONLY")
tw_web_target(CLI11::CLI11 INCLUDES "${P}/include")
tw_web_target(Threads::Threads)
set_target_properties(Threads::Threads PROPERTIES INTERFACE_LINK_OPTIONS "-pthread")
set(TW_STB_INCLUDE "${P}/include/stb")
set(TW_GLM_INCLUDE "${P}/include")
set(TW_WEB_SOURCE "${CMAKE_SOURCE_DIR}/web")

# The page's fonts, cut down by scripts/web-fonts.sh into the build folder.
set(TW_WEB_FONTS "${CMAKE_BINARY_DIR}/fonts" CACHE PATH "Folder of the fonts bundled with the page")

function(tw_web_executable target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=0
    -pthread -sPTHREAD_POOL_SIZE=6 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sENVIRONMENT=web,worker -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,addRunDependency,removeRunDependency,ccall
    -sEXPORTED_FUNCTIONS=_main
    # SDL's browser audio asks for these two helpers of emscripten's own library.
    # (from a file: their names begin with a dollar sign, which the shell would eat)
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${TW_WEB_SOURCE}/library-funcs.json"
    "--pre-js=${TW_WEB_SOURCE}/storage.js"
    "--js-library=${TW_WEB_SOURCE}/library.js"
    "--preload-file=${TW_WEB_FONTS}@/fonts")
  file(GLOB fonts CONFIGURE_DEPENDS "${TW_WEB_FONTS}/*")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${TW_WEB_SOURCE}/storage.js"
    "${TW_WEB_SOURCE}/library.js" ${fonts})
  # The module's folder; scripts/web.sh makes the served site from it (web/site.mjs).
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/module")
endfunction()

# The page's app icons are drawn by the game's art code: a small tool built for node and run at
# build time (see web/icons.cpp and scripts/web.sh).
add_executable(tw_icons "${TW_WEB_SOURCE}/icons.cpp")
target_link_libraries(tw_icons PRIVATE tw_art)
set_target_properties(tw_icons PROPERTIES SUFFIX ".js")
target_link_options(tw_icons PRIVATE -pthread -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB)
