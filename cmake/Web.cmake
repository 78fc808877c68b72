# The game for the browser (make web): the same game code as the window and the headless run,
# over the libraries that tools/web/libs.sh builds for WebAssembly, with the platform pieces
# that only a page needs (src/platform/web/) and the web main.

set(VELMORA_WASM_LIBS "" CACHE PATH "the libraries built for WebAssembly (tools/web/libs.sh)")
if(NOT EXISTS "${VELMORA_WASM_LIBS}/.complete")
  message(FATAL_ERROR "VELMORA_WASM_LIBS must name a folder made by tools/web/libs.sh")
endif()
set(VELMORA_SYSTEM_FONT_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH "the fonts the page ships")
set(VELMORA_WEB_OPT "-O2" CACHE STRING "optimisation of the game's code and of the link")

# SimpleIni is one header; a copy of its own keeps the host's /usr/include off the path.
find_file(SIMPLEINI_HEADER SimpleIni.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(COPY "${SIMPLEINI_HEADER}" DESTINATION "${CMAKE_BINARY_DIR}/simpleini")

set(lib "${VELMORA_WASM_LIBS}/lib")
add_library(velmora_web_deps INTERFACE)
target_include_directories(velmora_web_deps SYSTEM INTERFACE
  "${VELMORA_WASM_LIBS}/include/SDL2" "${VELMORA_WASM_LIBS}/include"
  "${CMAKE_BINARY_DIR}/simpleini")
target_link_libraries(velmora_web_deps INTERFACE
  "${lib}/libSDL2_ttf.a" "${lib}/libfreetype.a" "${lib}/libz.a"
  "${lib}/libSDL2.a")

# Debian's node does not look in Debian's own folder of node modules, where emcc's link
# finds acorn: every link is told, whoever runs the build.
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)

set(VELMORA_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion -Werror)

# Everything but the desktop's mains and what only they use (screenshots in PNG files).
file(GLOB_RECURSE VELMORA_SOURCES CONFIGURE_DEPENDS src/*.cpp)
list(FILTER VELMORA_SOURCES EXCLUDE REGEX
  "src/app/(main|WindowApp|HeadlessRunner)\\.cpp$|src/platform/sdl/(PngFile|Offscreen|SdlDevice)\\.cpp$|src/platform/headless/Script\\.cpp$")
list(FILTER VELMORA_SOURCES EXCLUDE REGEX "src/app/WebMain\\.cpp$")

# The same layers as the desktop's build, each seeing only the layers below it.
target_compile_definitions(velmora_web_deps INTERFACE
  VELMORA_MIXER_LIBRARY="libSDL2_mixer-2.0.so.0"
  VELMORA_VERSION="${PROJECT_VERSION}"
  VELMORA_AD_APP_ID="${VELMORA_AD_APP_ID}"
  VELMORA_ANALYTICS_ID="${VELMORA_ANALYTICS_ID}"
  VELMORA_FONT_DIR="/fonts")
include(cmake/Layers.cmake)
velmora_add_layers(SOURCES ${VELMORA_SOURCES} BASE velmora_web_deps
                   OPTIONS ${VELMORA_WARNINGS} ${VELMORA_WEB_OPT})

# The two fonts of the game, cut to the scripts a player's name is likely written in (Latin,
# Greek, Cyrillic) and the signs the game shows: a sixth of the download of the whole fonts.
# The game draws text unhinted, so the hinting programs go too; the outlines are the same.
find_program(VELMORA_DEBIAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
include(cmake/FontRanges.cmake)
set(font_ranges "${VELMORA_FONT_RANGES}")
set(web_fonts "")
foreach(font DejaVuSans DejaVuSans-Bold)
  set(out "${CMAKE_BINARY_DIR}/fonts/${font}.ttf")
  add_custom_command(OUTPUT "${out}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/fonts"
    COMMAND "${VELMORA_DEBIAN_PYTHON}" -m fontTools.subset "${VELMORA_SYSTEM_FONT_DIR}/${font}.ttf"
            "--unicodes=${font_ranges}" "--layout-features=*" --no-hinting --notdef-outline
            "--output-file=${out}"
    DEPENDS "${VELMORA_SYSTEM_FONT_DIR}/${font}.ttf"
    COMMENT "Cutting ${font} for the page" VERBATIM)
  list(APPEND web_fonts "${out}")
endforeach()
add_custom_target(velmora_web_fonts DEPENDS ${web_fonts})

set(page "${CMAKE_SOURCE_DIR}/src/platform/web/page")
# The names of emcc's JavaScript helpers start with "$": written into a response file, they
# reach emcc untouched by CMake, the build tool and the shell. SDL's audio waits for a tap
# through the first one.
file(WRITE "${CMAKE_BINARY_DIR}/link-helpers.rsp"
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall,$specialHTMLTargets\n")

add_executable(velmora src/app/WebMain.cpp)
target_link_libraries(velmora PRIVATE velmora_lib)
target_compile_options(velmora PRIVATE ${VELMORA_WARNINGS} ${VELMORA_WEB_OPT})
add_dependencies(velmora velmora_web_fonts)
target_link_options(velmora PRIVATE
  ${VELMORA_WEB_OPT}
  "@${CMAKE_BINARY_DIR}/link-helpers.rsp"
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  "SHELL:--pre-js ${page}/pre.js"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/fonts@/fonts")
set_property(TARGET velmora APPEND PROPERTY LINK_DEPENDS
  "${page}/pre.js" ${web_fonts})

# The folder of static files a server serves as it is; the icons are painted by the native
# build's icon tool (tools/web/build.sh).
set(VELMORA_ICON_DIR "" CACHE PATH "the game's icons at 192 and 512 pixels")
add_custom_target(site ALL
  COMMAND "${VELMORA_DEBIAN_PYTHON}" "${CMAKE_SOURCE_DIR}/tools/web/site.py"
          --build "${CMAKE_BINARY_DIR}" --page "${page}" --out "${CMAKE_BINARY_DIR}/site"
          --icons "${VELMORA_ICON_DIR}"
  DEPENDS velmora
  COMMENT "Writing the site" VERBATIM)

# The floor the web figures of `make bench` are measured against (bench/blank/WebBlank.cpp):
# the game's libraries, flags and fonts in a page of its own, build-web/blank/.
add_executable(velmora_web_blank EXCLUDE_FROM_ALL bench/blank/WebBlank.cpp)
target_link_libraries(velmora_web_blank PRIVATE velmora_web_deps)
target_compile_options(velmora_web_blank PRIVATE ${VELMORA_WARNINGS} ${VELMORA_WEB_OPT})
target_compile_definitions(velmora_web_blank PRIVATE VELMORA_FONT_DIR="/fonts")
add_dependencies(velmora_web_blank velmora_web_fonts)
set_target_properties(velmora_web_blank PROPERTIES
  OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/blank")
target_link_options(velmora_web_blank PRIVATE
  ${VELMORA_WEB_OPT}
  "@${CMAKE_BINARY_DIR}/link-helpers.rsp"
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  # Debian's HTML minifier breaks on emcc's call.
  -sMINIFY_HTML=0
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/bench/blank/web-blank.html"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/fonts/DejaVuSans.ttf@/fonts/DejaVuSans.ttf")
set_property(TARGET velmora_web_blank APPEND PROPERTY LINK_DEPENDS
  "${CMAKE_SOURCE_DIR}/bench/blank/web-blank.html")
