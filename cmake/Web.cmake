# The browser build (emscripten). Two kinds, chosen by TREAD_WEB:
#   page  the game as a web page: tread.js/.wasm/.data, WebGL 2, the
#         player's progress kept in the browser (IDBFS); scripts/web.sh
#   node  the program and the unit tests run by Node.js on the real file
#         system (NODERAWFS), for ctest and the desktop/browser comparison
set(TREAD_WEB "page" CACHE STRING "Kind of browser build: page or node")
set_property(CACHE TREAD_WEB PROPERTY STRINGS page node)

# The game reports errors by exceptions (a hook that throws is logged, the
# options reader throws), which emscripten leaves off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)

# No desktop GL library: the browser's WebGL 2 is the context.
add_library(OpenGL::GL INTERFACE IMPORTED)
target_link_options(OpenGL::GL INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

if(TREAD_WEB STREQUAL "node")
  add_link_options(-sNODERAWFS=1 -sEXIT_RUNTIME=1 --pre-js "${PROJECT_SOURCE_DIR}/web/node-pre.js")
endif()

# What the page build adds to the program: the game's files packed into
# tread.data, the browser's storage, the functions the page calls
# (web/page.js is the page's side).
function(tread_web_page target data_dir)
  if(NOT TREAD_WEB STREQUAL "page")
    return()
  endif()
  target_link_options(${target} PRIVATE
    "--preload-file=${data_dir}@/usr/share/tread"
    -lidbfs.js
    -sEXIT_RUNTIME=0
    # SDL's audio for the browser calls these from its JavaScript (its
    # emscripten port would name them; it is built from source here). A
    # file, as their names start with "$".
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/sdl-audio-functions.json"
    "-sEXPORTED_FUNCTIONS=['_main','_tread_status_json','_tread_store_synced','_tread_field_text']"
    "-sEXPORTED_RUNTIME_METHODS=['ccall','callMain','UTF8ToString','FS','IDBFS','addRunDependency','removeRunDependency']")
endfunction()
