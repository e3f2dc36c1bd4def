# The browser build (scripts/web): Emscripten, with the C libraries that web/build-libs.sh built
# into the cache and the header-only libraries of the system's -dev packages. Included by the
# top-level CMakeLists.txt when the compiler is Emscripten's.

set(VALDRIN_WEB_LIBS "" CACHE PATH "Folder of the Emscripten-built libraries (made by web/build-libs.sh)")
if(NOT EXISTS "${VALDRIN_WEB_LIBS}/lib/libSDL2.a" OR NOT EXISTS "${VALDRIN_WEB_LIBS}/lib/libsqlite3.a")
  message(FATAL_ERROR "VALDRIN_WEB_LIBS (${VALDRIN_WEB_LIBS}) holds no Emscripten-built libraries: build with scripts/web")
endif()

# Header-only libraries: a folder of links to just their own folders, never all of /usr/include
# (whose C and C++ headers are the host's, not Emscripten's).
set(host_include "${CMAKE_BINARY_DIR}/host-include")
file(MAKE_DIRECTORY "${host_include}")
foreach(dir fmt nlohmann glm CLI)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/bootstrap")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${host_include}/${dir}" SYMBOLIC)
endforeach()
foreach(name fmt::fmt nlohmann_json::nlohmann_json CLI11::CLI11)
  add_library(${name} INTERFACE IMPORTED)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${host_include}")
endforeach()
set_target_properties(fmt::fmt PROPERTIES INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY=1)

add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION "${VALDRIN_WEB_LIBS}/lib/libsqlite3.a"
  INTERFACE_INCLUDE_DIRECTORIES "${VALDRIN_WEB_LIBS}/include")

# SDL2 and its satellites, in link order.
add_library(valdrin_web_sdl INTERFACE)
target_include_directories(valdrin_web_sdl SYSTEM INTERFACE "${VALDRIN_WEB_LIBS}/include/SDL2")
foreach(lib SDL2_ttf SDL2_image SDL2_mixer freetype SDL2)
  target_link_libraries(valdrin_web_sdl INTERFACE "${VALDRIN_WEB_LIBS}/lib/lib${lib}.a")
endforeach()

# Coroutines come from <experimental/coroutine> here (engine/core/Coroutine.h); clang 14 warns
# that it will stop looking there in LLVM 15, which this Emscripten does not use.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# The game throws and catches (bad content, bad scripts): Emscripten's exception support is on.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Where the packed files appear inside the page's file system.
set(VALDRIN_ASSETS_DIR "/assets")
set(VALDRIN_FONT_FILE "/fonts/DejaVuSans-Bold.ttf")

# The page's program: links the game, packs its files and the page's own files beside it.
function(valdrin_web_page target)
  set(web "${PROJECT_SOURCE_DIR}/web")
  # SDL 2.26 calls these runtime functions from its JavaScript; Emscripten 3.1.6 leaves them out
  # unless asked. A list setting goes through a JSON file so no shell or CMake quoting mangles it.
  file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/library-funcs.json" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  set(font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
  target_link_options(${target} PRIVATE
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_BINARY_DIR}/library-funcs.json"
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sINVOKE_RUN=0
    "-sEXPORTED_RUNTIME_METHODS=[\"callMain\"]" -lidbfs.js
    "--pre-js=${web}/pre.js"
    "--preload-file=${PROJECT_SOURCE_DIR}/assets@/assets"
    "--preload-file=${PROJECT_SOURCE_DIR}/tests/scripts@/scripts"
    "--preload-file=${font}@${VALDRIN_FONT_FILE}")
  # Linked (and so packed) again when the glue, an asset or a script changes.
  file(GLOB_RECURSE packed CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/*" "${PROJECT_SOURCE_DIR}/tests/scripts/*")
  set_target_properties(${target} PROPERTIES SUFFIX ".js" LINK_DEPENDS "${web}/pre.js;${packed}")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${web}/index.html" "$<TARGET_FILE_DIR:${target}>/index.html")
endfunction()
